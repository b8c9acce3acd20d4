// WalkerCrowd: one step of the walkers, in the order Detour's own crowd takes (plan, neighbours,
// corners, steering, avoidance, moving, pushing apart, staying on the mesh), with the work per
// walker capped.
#include "engine/nav/walker_crowd.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The longest corridor a walker follows (a longer walk ends at its 256th polygon and is
/// planned on from there when the walker gets wedged or is given its destination again).
constexpr int kMaxPath = 256;
/// Side of a cell of the neighbour grid, metres: a walker's reach covers a few cells.
constexpr float kCellSize = 2.4f;
/// How far a walker gathers the walls around it, and how far it goes before it gathers them
/// again.
constexpr float kWallRange = 1.5f;
constexpr float kWallRefresh = kWallRange * 0.25f;
/// Steps after which a walker finds the corners of its path again, though nothing changed.
constexpr int kCornerSteps = 8;
/// Pushing overlapping walkers apart: rounds a step, and the share of the overlap taken each.
constexpr int kCollisionRounds = 4;
constexpr float kCollisionResolve = 0.7f;
/// A walker samples velocities around a neighbour that its desired velocity would bring
/// within this much of touching inside the avoidance's time horizon.
constexpr float kAvoidMargin = 0.1f;
/// How often a walker looks again, in steps: for its neighbours (it moves a few centimetres a
/// step), for its way round the others, and at least between two samplings of its velocity.
/// In a throng it looks half as often: there its nearest few change slowly and go at a
/// walking pace, and these looks are most of what a throng costs.
struct Cadence {
    unsigned neighbours, avoid, sample;
};
constexpr Cadence kCadence{2, 3, 6};
constexpr Cadence kThrongCadence{4, 6, 12};

const Cadence& CadenceOf(const WalkerCrowd::Walker& rWalker) {
    return rWalker.nneis >= WalkerCrowd::kThrongNeighbours ? kThrongCadence : kCadence;
}

float Dist2DSqr(const float* a, const float* b) {
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}

/// Whether something at offset (rPx, rPz) closes on a walker going at (rVx, rVz) relative to
/// it and comes within rRadius of it inside rHorizon seconds (one within rRadius already counts
/// while they still close). The first touch, (b - sqrt(disc)) / a, is weighed against the
/// horizon without the root and the division, as a walker stepping aside asks this for
/// several ways.
bool Closes(float rPx, float rPz, float rVx, float rVz, float rRadius, float rHorizon) {
    const float b = rPx * rVx + rPz * rVz;  // closing speed times distance
    if (b <= 0) return false;
    const float c = rPx * rPx + rPz * rPz - rRadius * rRadius;
    if (c <= 0) return true;
    const float a = rVx * rVx + rVz * rVz;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    const float late = b - a * rHorizon;
    return late <= 0 || late * late <= disc;
}

/// Whether a walker at rPos going at rVel meets a circle of rRadius (both radii) at rOther
/// going at rOtherVel within rHorizon seconds, or overlaps it already.
bool Meets(const float* rPos, const float* rVel, const float* rOther, const float* rOtherVel, float rRadius,
           float rHorizon) {
    const float px = rOther[0] - rPos[0], pz = rOther[2] - rPos[2];
    if (px * px + pz * pz <= rRadius * rRadius) return true;
    return Closes(px, pz, rVel[0] - rOtherVel[0], rVel[2] - rOtherVel[2], rRadius, rHorizon);
}

/// Whether a walker at rPos going at (rVx, rVz) reaches the wall from rP to rQ within rHorizon
/// seconds (the mesh is already drawn in by a walker's radius, so its centre may go up to the
/// wall).
bool ReachesWall(const float* rPos, float rVx, float rVz, const float* rP, const float* rQ, float rHorizon) {
    const float ex = rQ[0] - rP[0], ez = rQ[2] - rP[2];
    const float wx = rP[0] - rPos[0], wz = rP[2] - rPos[2];
    const float d = rVx * ez - rVz * ex;
    if (std::fabs(d) < 1e-6f) return false;
    const float t = (wx * ez - wz * ex) / d;  // seconds until it crosses the wall's line
    if (t < 0 || t > rHorizon) return false;
    const float u = (wx * rVz - wz * rVx) / d;  // where along the wall
    return u >= 0 && u <= 1;
}

/// The ways a walker tries when stepping aside, at its speed, turned from the way it wants to
/// go, nearest first, to the one side and then the other: (cos, sin) of 15 to 90 degrees by
/// 15, and 120 degrees. Slower ways are left out: a walker that slows in a throng makes those
/// behind it bump into it; when none of these is free it samples velocities as before.
struct Aside {
    float cos, sin;
};
constexpr Aside kAsides[] = {
    {0.9659f, 0.2588f}, {0.8660f, 0.5f}, {0.7071f, 0.7071f}, {0.5f, 0.8660f},
    {0.2588f, 0.9659f}, {0.0f, 1.0f},    {-0.5f, 0.8660f},
};
/// How far ahead, in seconds, a walker stepping aside keeps off the walls (it chooses again
/// long before it gets there).
constexpr float kAsideWallTime = 0.5f;

}  // namespace

WalkerCrowd::WalkerCrowd() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    for (auto& a : mAvoidance) a = p;
}

WalkerCrowd::~WalkerCrowd() {
    dtFreeNavMeshQuery(mQuery);
    dtFreeObstacleAvoidanceQuery(mAvoid);
}

bool WalkerCrowd::Init(int rCapacity, const dtNavMesh* rMesh) {
    mQuery = dtAllocNavMeshQuery();
    mAvoid = dtAllocObstacleAvoidanceQuery();
    if (!mQuery || !mAvoid || dtStatusFailed(mQuery->init(rMesh, 4096)) || !mAvoid->init(kMaxNeighbours, 8))
        return false;
    mWalkers = std::make_unique<Walker[]>(rCapacity);
    for (int i = 0; i < rCapacity; ++i)
        if (!mWalkers[i].corridor.init(kMaxPath)) return false;
    mCapacity = rCapacity;
    mPathBuffer.resize(kMaxPath);
    // The grid covers the mesh's bounds.
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (int i = 0; i < rMesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = rMesh->getTile(i);
        if (!tile || !tile->header) continue;
        lo[0] = std::min(lo[0], tile->header->bmin[0]);
        lo[1] = std::min(lo[1], tile->header->bmin[2]);
        hi[0] = std::max(hi[0], tile->header->bmax[0]);
        hi[1] = std::max(hi[1], tile->header->bmax[2]);
    }
    if (lo[0] > hi[0]) lo[0] = hi[0] = lo[1] = hi[1] = 0;
    for (int k = 0; k < 2; ++k) {
        mGridMin[k] = lo[k];
        mGridSize[k] = std::max(1, static_cast<int>(std::ceil((hi[k] - lo[k]) / kCellSize)));
    }
    mCellHead.assign(static_cast<size_t>(mGridSize[0]) * mGridSize[1], -1);
    return true;
}

void WalkerCrowd::SetAvoidance(int rType, const dtObstacleAvoidanceParams& rParams) {
    mAvoidance[rType] = rParams;
}

int WalkerCrowd::Add(const float* rPos, const Params& rParams) {
    int index = -1;
    for (int i = 0; i < mCapacity && index < 0; ++i)
        if (!mWalkers[i].active) index = i;
    if (index < 0) return -1;
    Walker& w = mWalkers[index];
    const float ext[3] = {1.0f, 4.0f, 1.0f};
    dtPolyRef ref = 0;
    float pos[3];
    dtVcopy(pos, rPos);
    if (dtStatusFailed(mQuery->findNearestPoly(rPos, ext, &mFilter, &ref, pos)) || !ref) dtVcopy(pos, rPos);
    w.corridor.reset(ref, pos);
    w.boundary.reset();
    w.boundaryValid = false;
    w.avoided = false;
    w.knowsNeighbours = false;
    w.active = true;
    w.params = rParams;
    dtVcopy(w.npos, pos);
    dtVset(w.vel, 0, 0, 0);
    dtVset(w.dvel, 0, 0, 0);
    dtVset(w.nvel, 0, 0, 0);
    dtVset(w.disp, 0, 0, 0);
    w.desiredSpeed = 0;
    w.nneis = 0;
    w.ncorners = 0;
    w.targetState = Target::None;
    w.targetRef = 0;
    w.pathChanged = true;
    w.cornerAge = 0;
    return index;
}

void WalkerCrowd::Remove(int rIndex) {
    if (rIndex >= 0 && rIndex < mCapacity) mWalkers[rIndex].active = false;
}

void WalkerCrowd::RequestTarget(int rIndex, dtPolyRef rRef, const float* rPos) {
    Walker& w = mWalkers[rIndex];
    w.targetRef = rRef;
    dtVcopy(w.targetPos, rPos);
    w.targetState = Target::Requested;
}

void WalkerCrowd::ResetTarget(int rIndex) {
    Walker& w = mWalkers[rIndex];
    w.targetRef = 0;
    w.targetState = Target::None;
    w.ncorners = 0;
    w.corridor.reset(w.corridor.getFirstPoly(), w.npos);
    w.pathChanged = true;
}

void WalkerCrowd::Plan(Walker& w) {
    const dtPolyRef start = w.corridor.getFirstPoly();
    int count = 0;
    if (!start || !w.targetRef ||
        dtStatusFailed(mQuery->findPath(start, w.targetRef, w.npos, w.targetPos, &mFilter, mPathBuffer.data(), &count,
                                        kMaxPath)) ||
        count == 0) {
        w.targetState = Target::Failed;
        w.ncorners = 0;
        return;
    }
    // A walk that does not reach its destination ends at the nearest point of its last polygon.
    if (mPathBuffer[count - 1] != w.targetRef)
        mQuery->closestPointOnPoly(mPathBuffer[count - 1], w.targetPos, w.targetPos, nullptr);
    w.corridor.setCorridor(w.targetPos, mPathBuffer.data(), count);
    w.targetState = Target::Valid;
    w.pathChanged = true;
}

void WalkerCrowd::FindNeighbours() {
    // Each cell lists its walkers in index order (linked from the last walker of the step to
    // the first); only the cells in use are cleared after the step's queries.
    // (A cut toward zero is the floor here: anything below the grid's first cell is in it.)
    auto cellCoord = [&](float v, int k) {
        const float f = (v - mGridMin[k]) / kCellSize;
        return f <= 0 ? 0 : std::min(static_cast<int>(f), mGridSize[k] - 1);
    };
    mCellItems.resize(mActive.size());
    for (size_t i = mActive.size(); i-- > 0;) {
        const Walker& w = mWalkers[mActive[i]];
        const int c = cellCoord(w.npos[2], 1) * mGridSize[0] + cellCoord(w.npos[0], 0);
        mCellItems[i] = {mActive[i], w.npos[0], w.npos[2], c, mCellHead[c]};
        mCellHead[c] = static_cast<int>(i);
    }
    for (int index : mActive) {
        Walker& w = mWalkers[index];
        const float range = w.params.collisionQueryRange;
        const float rangeSqr = range * range;
        if (w.knowsNeighbours && (mSteps + static_cast<unsigned>(index)) % CadenceOf(w).neighbours != 0) {
            // Between its searches a walker keeps the neighbours it found, nearest first still.
            int kept = 0;
            for (int j = 0; j < w.nneis; ++j) {
                const int otherIndex = w.neis[j].index;
                const Walker& other = mWalkers[otherIndex];
                const float d = Dist2DSqr(w.npos, other.npos);
                if (!other.active || d > rangeSqr) continue;
                int at = kept++;
                while (at > 0 && w.neis[at - 1].dist > d) {
                    w.neis[at] = w.neis[at - 1];
                    --at;
                }
                w.neis[at] = {otherIndex, d};
            }
            w.nneis = kept;
            continue;
        }
        w.knowsNeighbours = true;
        // The search keeps its nearest few in locals (the walker's own record is large and
        // written only once, at the end).
        const float px = w.npos[0], pz = w.npos[2];
        Neighbour found[kMaxNeighbours];
        int count = 0;
        const int x0 = cellCoord(px - range, 0), x1 = cellCoord(px + range, 0);
        const int z0 = cellCoord(pz - range, 1), z1 = cellCoord(pz + range, 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                for (int k = mCellHead[z * mGridSize[0] + x]; k >= 0;) {
                    const CellItem& item = mCellItems[k];
                    k = item.next;
                    const float d = dtSqr(item.x - px) + dtSqr(item.z - pz);
                    if (d > rangeSqr || item.index == index) continue;
                    // Keep the nearest few, nearest first (ties: the one found first).
                    if (count == kMaxNeighbours && d >= found[kMaxNeighbours - 1].dist) continue;
                    int at = std::min(count, kMaxNeighbours - 1);
                    while (at > 0 && found[at - 1].dist > d) {
                        found[at] = found[at - 1];
                        --at;
                    }
                    found[at] = {item.index, d};
                    count = std::min(count + 1, kMaxNeighbours);
                }
            }
        std::copy(found, found + count, w.neis);
        w.nneis = count;
    }
    for (const CellItem& item : mCellItems) mCellHead[item.cell] = -1;
}

void WalkerCrowd::FindCorners(Walker& w) {
    if (w.targetState != Target::Valid) {
        w.ncorners = 0;
        return;
    }
    // The corners stay as they were while the walker keeps to the same polygon, on the same
    // path, short of its next corner, for a few steps: they are where it was heading anyway.
    const bool nearCorner =
        w.ncorners > 0 && Dist2DSqr(w.npos, w.cornerVerts) < dtSqr(w.params.radius + w.params.maxSpeed * 0.1f);
    if (w.pathChanged || nearCorner || w.corridor.getFirstPoly() != w.cornersFrom || ++w.cornerAge >= kCornerSteps) {
        w.ncorners = w.corridor.findCorners(w.cornerVerts, w.cornerFlags, w.cornerPolys, kMaxCorners, mQuery, &mFilter);
        w.cornersFrom = w.corridor.getFirstPoly();
        w.pathChanged = false;
        w.cornerAge = 0;
    }
    // A shortcut to the corner after next, when it can be seen from here.
    if (w.params.lookForShortcut && w.ncorners > 0) {
        const int before = w.corridor.getPathCount();
        const dtPolyRef firstBefore = w.corridor.getFirstPoly();
        w.corridor.optimizePathVisibility(&w.cornerVerts[std::min(1, w.ncorners - 1) * 3],
                                          w.params.pathOptimizationRange, mQuery, &mFilter);
        if (w.corridor.getPathCount() != before || w.corridor.getFirstPoly() != firstBefore) w.pathChanged = true;
    }
}

void WalkerCrowd::Steer(Walker& w) {
    dtVset(w.dvel, 0, 0, 0);
    w.desiredSpeed = 0;
    if (w.targetState == Target::Valid && w.ncorners > 0) {
        float dir[3];
        const float* p0 = &w.cornerVerts[0];
        if (w.params.anticipateTurns) {
            // Heads a little inside the turn at its next corner, toward the one after.
            const float* p1 = &w.cornerVerts[std::min(1, w.ncorners - 1) * 3];
            float dir0[3], dir1[3];
            dtVsub(dir0, p0, w.npos);
            dtVsub(dir1, p1, w.npos);
            dir0[1] = dir1[1] = 0;
            const float len0 = dtVlen(dir0);
            const float len1 = dtVlen(dir1);
            if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
            dtVset(dir, dir0[0] - dir1[0] * len0 * 0.5f, 0, dir0[2] - dir1[2] * len0 * 0.5f);
        } else {
            dtVsub(dir, p0, w.npos);
            dir[1] = 0;
        }
        if (dtVlenSqr(dir) > 1e-12f) dtVnormalize(dir);
        else dtVset(dir, 0, 0, 0);
        // It slows down over its last two radii.
        const float slowDown = w.params.radius * 2;
        float toGoal = slowDown;
        if (w.cornerFlags[w.ncorners - 1] & DT_STRAIGHTPATH_END)
            toGoal = std::min(std::sqrt(Dist2DSqr(w.npos, &w.cornerVerts[(w.ncorners - 1) * 3])), slowDown);
        w.desiredSpeed = w.params.maxSpeed;
        dtVscale(w.dvel, dir, w.desiredSpeed * toGoal / slowDown);
    }
    // Keeps apart from its neighbours, the more the closer they are.
    const float separation = w.params.collisionQueryRange;
    float disp[3] = {0, 0, 0};
    float weights = 0;
    for (int j = 0; j < w.nneis; ++j) {
        const Walker& other = mWalkers[w.neis[j].index];
        float diff[3];
        dtVsub(diff, w.npos, other.npos);
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr < 0.00001f || distSqr > separation * separation) continue;
        const float dist = std::sqrt(distSqr);
        const float weight = w.params.separationWeight * (1.0f - dtSqr(dist / separation));
        dtVmad(disp, disp, diff, weight / dist);
        weights += 1.0f;
    }
    if (weights > 0.0001f) {
        dtVmad(w.dvel, w.dvel, disp, 1.0f / weights);
        const float speedSqr = dtVlenSqr(w.dvel);
        const float desiredSqr = dtSqr(w.desiredSpeed);
        if (speedSqr > desiredSqr) dtVscale(w.dvel, w.dvel, desiredSqr / speedSqr);
    }
}

void WalkerCrowd::Avoid(Walker& w) {
    dtVcopy(w.nvel, w.dvel);
    const dtObstacleAvoidanceParams& params = mAvoidance[w.params.avoidanceType];
    bool meets = false;
    for (int j = 0; j < w.nneis && !meets; ++j) {
        const Walker& other = mWalkers[w.neis[j].index];
        meets = Meets(w.npos, w.dvel, other.npos, other.vel, w.params.radius + other.params.radius + kAvoidMargin,
                      params.horizTime);
    }
    if (!meets) {
        w.avoided = false;
        return;
    }
    // Its way round them is chosen afresh every few steps (a walker that has just come into
    // their way chooses at once): in the steps between, it keeps to the last one.
    const Cadence& cadence = CadenceOf(w);
    if (w.avoided && (mSteps + static_cast<unsigned>(&w - mWalkers.get())) % cadence.avoid != 0) {
        dtVcopy(w.nvel, w.avoidVel);
        return;
    }
    const bool avoidedBefore = w.avoided;
    w.avoided = true;
    if (!w.boundaryValid || Dist2DSqr(w.npos, w.boundary.getCenter()) > dtSqr(kWallRefresh)) {
        w.boundary.update(w.corridor.getFirstPoly(), w.npos, kWallRange, mQuery, &mFilter);
        w.boundaryValid = true;
    }
    // Among several, most often a turn of its way to one side or the other clears them all;
    // only when none does are velocities sampled around them (the dearer search, some 20 ways
    // each weighed against every neighbour and wall).
    if (w.nneis >= kThrongNeighbours && StepAside(w, avoidedBefore)) {
        dtVcopy(w.avoidVel, w.nvel);
        return;
    }
    // A walker that sampled its way lately keeps to it for a few steps more (in a jam, where
    // no turn is free, sampling is dearest and changes least).
    if (avoidedBefore && mSteps - w.sampledStep < cadence.sample) {
        dtVcopy(w.nvel, w.avoidVel);
        return;
    }
    w.sampledStep = mSteps;
    mAvoid->reset();
    for (int j = 0; j < w.nneis; ++j) {
        const Walker& other = mWalkers[w.neis[j].index];
        mAvoid->addCircle(other.npos, other.params.radius, other.vel, other.dvel);
    }
    for (int j = 0; j < w.boundary.getSegmentCount(); ++j) {
        const float* s = w.boundary.getSegment(j);
        if (dtTriArea2D(w.npos, s, s + 3) < 0.0f) continue;  // walls it has its back to
        mAvoid->addSegment(s, s + 3);
    }
    mAvoid->sampleVelocityAdaptive(w.npos, w.params.radius, w.desiredSpeed, w.vel, w.dvel, w.nvel, &params, nullptr);
    dtVcopy(w.avoidVel, w.nvel);
}

bool WalkerCrowd::StepAside(Walker& w, bool rAvoidedBefore) {
    const float dx = w.dvel[0], dz = w.dvel[2];
    if (dx * dx + dz * dz < 1e-4f) return false;  // nowhere to go: nothing to turn
    const float horizon = mAvoidance[w.params.avoidanceType].horizTime;
    // The side it took last time, while it keeps stepping aside; else away from the nearest
    // that it would meet (two walking at each other each turn away from the other, so they
    // pass).
    float side = 0;
    if (rAvoidedBefore) side = dx * w.avoidVel[2] - dz * w.avoidVel[0];
    for (int j = 0; j < w.nneis && side == 0; ++j) {
        const Walker& other = mWalkers[w.neis[j].index];
        if (Meets(w.npos, w.dvel, other.npos, other.vel, w.params.radius + other.params.radius + kAvoidMargin,
                  horizon))
            side = -(dx * (other.npos[2] - w.npos[2]) - dz * (other.npos[0] - w.npos[0]));
    }
    const float first = side < 0 ? -1.0f : 1.0f;
    for (const Aside& aside : kAsides)
        for (const float turn : {first, -first}) {
            const float s = aside.sin * turn;
            const float vx = dx * aside.cos - dz * s;
            const float vz = dx * s + dz * aside.cos;
            bool free = true;
            for (int j = 0; j < w.nneis && free; ++j) {
                const Walker& other = mWalkers[w.neis[j].index];
                free = !Closes(other.npos[0] - w.npos[0], other.npos[2] - w.npos[2], vx - other.vel[0],
                               vz - other.vel[2], w.params.radius + other.params.radius + kAvoidMargin, horizon);
            }
            for (int j = 0; j < w.boundary.getSegmentCount() && free; ++j) {
                const float* seg = w.boundary.getSegment(j);
                if (dtTriArea2D(w.npos, seg, seg + 3) < 0.0f) continue;
                free = !ReachesWall(w.npos, vx, vz, seg, seg + 3, kAsideWallTime);
            }
            if (free) {
                dtVset(w.nvel, vx, 0, vz);
                return true;
            }
        }
    return false;
}

void WalkerCrowd::ResolveCollisions() {
    // Each round pushes apart those that overlap; a walker the last round did not push stood
    // clear of its neighbours, and is looked at again only as the neighbour of one pushed.
    mPushed.assign(mActive.begin(), mActive.end());
    for (int round = 0; round < kCollisionRounds && !mPushed.empty(); ++round) {
        size_t pushed = 0;
        for (size_t i = 0; i < mPushed.size(); ++i) {
            const int index = mPushed[i];
            Walker& w = mWalkers[index];
            dtVset(w.disp, 0, 0, 0);
            float weights = 0;
            for (int j = 0; j < w.nneis; ++j) {
                const int otherIndex = w.neis[j].index;
                const Walker& other = mWalkers[otherIndex];
                float diff[3];
                dtVsub(diff, w.npos, other.npos);
                diff[1] = 0;
                const float reach = w.params.radius + other.params.radius;
                float dist = dtVlenSqr(diff);
                if (dist > reach * reach) continue;
                dist = std::sqrt(dist);
                float pen = reach - dist;
                if (dist < 0.0001f) {
                    // On top of each other: the two step aside to opposite sides of where one
                    // wants to go.
                    if (index > otherIndex) dtVset(diff, -w.dvel[2], 0, w.dvel[0]);
                    else dtVset(diff, w.dvel[2], 0, -w.dvel[0]);
                    pen = 0.01f;
                } else {
                    pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolve;
                }
                dtVmad(w.disp, w.disp, diff, pen);
                weights += 1.0f;
            }
            if (weights > 0.0001f) {
                dtVscale(w.disp, w.disp, 1.0f / weights);
                mPushed[pushed++] = index;
            }
        }
        mPushed.resize(pushed);
        for (int index : mPushed) {
            Walker& w = mWalkers[index];
            dtVadd(w.npos, w.npos, w.disp);
        }
    }
}

void WalkerCrowd::Update(float rDeltaTime) {
    // Steps that read nothing of other walkers that the same pass writes go together: each
    // pass over the walkers brings their records in anew.
    mActive.clear();
    for (int i = 0; i < mCapacity; ++i) {
        Walker& w = mWalkers[i];
        if (!w.active) continue;
        mActive.push_back(i);
        if (w.targetState == Target::Requested) Plan(w);
    }
    FindNeighbours();
    for (int index : mActive) {
        // (Steering reads only where the others stand, which finding corners leaves be.)
        FindCorners(mWalkers[index]);
        Steer(mWalkers[index]);
    }
    for (int index : mActive) Avoid(mWalkers[index]);
    for (int index : mActive) {
        // Turns its velocity toward the chosen one as fast as it can accelerate, and moves.
        Walker& w = mWalkers[index];
        float dv[3];
        dtVsub(dv, w.nvel, w.vel);
        const float ds = dtVlen(dv);
        const float maxDelta = w.params.maxAcceleration * rDeltaTime;
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(w.vel, w.vel, dv);
        if (dtVlen(w.vel) > 0.0001f) dtVmad(w.npos, w.npos, w.vel, rDeltaTime);
        else dtVset(w.vel, 0, 0, 0);
    }
    ResolveCollisions();
    ++mSteps;
    for (int index : mActive) {
        // Kept on the mesh: its corridor slides it along walls it was pushed into.
        Walker& w = mWalkers[index];
        w.corridor.movePosition(w.npos, mQuery, &mFilter);
        dtVcopy(w.npos, w.corridor.getPos());
        if (w.targetState != Target::Valid) w.corridor.reset(w.corridor.getFirstPoly(), w.npos);
    }
}

}  // namespace engine
