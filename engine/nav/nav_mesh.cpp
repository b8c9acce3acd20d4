// NavMeshService: the crowd of walkers on the mesh (Rescan's steps: nav_mesh_build.cpp).
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/nav/path_agent.h"
#include "engine/nav/walker_crowd.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// The nearest polygon to p, searching ever wider boxes so a point far off the mesh still snaps.
bool FindNearest(const dtNavMeshQuery* q, const float* p, dtPolyRef* ref, float* out) {
    dtQueryFilter filter;
    for (float r : {2.0f, 8.0f, 32.0f, 128.0f, 512.0f}) {
        const float ext[3] = {r, 4.0f, r};
        if (dtStatusSucceed(q->findNearestPoly(p, ext, &filter, ref, out)) && *ref) return true;
    }
    return false;
}

/// How walkers steer around each other: a coarse adaptive sampling of velocities (31
/// samples a step, against the 71 of Detour's default), plenty for people in a hotel. In a
/// throng the search stops one refinement earlier (a third fewer samples): there each is tested
/// against several neighbours, and the finest step changed little (walkers crossing in a
/// throng touched less often with it left out, and arrived as soon).
constexpr unsigned char kAvoidance = 0;
constexpr unsigned char kThrongAvoidance = 1;
void SetAvoidance(WalkerCrowd& rCrowd) {
    dtObstacleAvoidanceParams p = rCrowd.Avoidance(kAvoidance);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
    rCrowd.SetAvoidance(kAvoidance, p);
    p.adaptiveDepth = 2;
    rCrowd.SetAvoidance(kThrongAvoidance, p);
}

/// How far a walker looks for others to steer around and keep apart from, in radii (it
/// heeds only its nearest few there).
constexpr float kReachRadii = 8.0f;
/// In a throng a walker keeps apart from its nearest few, not all within reach: it looks only
/// this little beyond its third nearest (the ones it can bump into first), and never less
/// than this many radii.
constexpr float kThrongMargin = 0.3f;
constexpr float kThrongReachRadii = 4.0f;

/// Steps between a walker's looks for a shortcut along its path.
constexpr unsigned kShortcutSteps = 4;

/// Near its end, a walker that comes less than this closer in a step is held there.
constexpr float kStillDistance = 0.002f;
constexpr int kStillStepsToArrive = 25;
/// A walker that has not got this far from where it stood some four seconds ago is wedged.
constexpr float kStuckDistance = 0.5f;
constexpr int kStuckSteps = 200;

}  // namespace

NavMeshService& NavMeshService::Install(Runtime& rRuntime, NavBuildSettings rSettings) {
    auto service = std::make_unique<NavMeshService>(rRuntime.GetWorld(), std::move(rSettings));
    NavMeshService& installed = *service;
    rRuntime.SetNavigation(std::move(service));
    return installed;
}

NavMeshService* NavMeshService::Current() {
    return Runtime::Exists() ? dynamic_cast<NavMeshService*>(Runtime::Get().GetNavigation()) : nullptr;
}

void NavMeshService::FreeMesh() {
    Settle();
    mCrowd.reset();
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mNavMesh);
    mQuery = nullptr;
    mNavMesh = nullptr;
    mPolygons = 0;
    for (PathAgent* a : mAgents) a->mIndex = -1;
}

void NavMeshService::BuildCrowd(int rCapacity) {
    Settle();
    mCrowd.reset();
    for (PathAgent* a : mAgents) a->mIndex = -1;
    mCrowd = std::make_unique<WalkerCrowd>();
    if (!mCrowd->Init(rCapacity, mNavMesh)) {
        log::Error("Navigation: a crowd of {} walkers could not be made", rCapacity);
        mCrowd.reset();
        mCrowdCapacity = 0;
        return;
    }
    SetAvoidance(*mCrowd);
    mCrowdCapacity = rCapacity;
    for (PathAgent* a : mAgents)
        if (Walks(a)) PlaceAgent(a);
}

int NavMeshService::WalkerCount() const {
    int n = 0;
    for (const PathAgent* a : mAgents) n += a->mIndex >= 0;
    return n;
}

Vec3 NavMeshService::NearestPoint(Vec3 rPoint) const {
    if (!mQuery) return rPoint;
    dtPolyRef ref = 0;
    float out[3];
    const float p[3] = {rPoint.x, mFloorY, rPoint.z};
    if (!FindNearest(mQuery, p, &ref, out)) return rPoint;
    return {out[0], out[1], out[2]};
}

bool NavMeshService::Walks(const PathAgent* rAgent) {
    return rAgent->mHasTarget && rAgent->mCanMove;
}

std::vector<Vec3> NavMeshService::FindPath(Vec3 rFrom, Vec3 rTo) const {
    std::vector<Vec3> corners;
    if (!mQuery) return corners;
    constexpr int kMaxPolys = 256;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    const float from[3] = {rFrom.x, mFloorY, rFrom.z};
    const float to[3] = {rTo.x, mFloorY, rTo.z};
    if (!FindNearest(mQuery, from, &startRef, start) || !FindNearest(mQuery, to, &endRef, end)) return corners;
    dtQueryFilter filter;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    if (dtStatusFailed(mQuery->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPolys)) ||
        polyCount == 0)
        return corners;
    // A partial path ends in the polygon nearest the goal: walk to the closest point there.
    float goal[3] = {end[0], end[1], end[2]};
    if (polys[polyCount - 1] != endRef) mQuery->closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);
    float straight[kMaxPolys * 3];
    int straightCount = 0;
    if (dtStatusFailed(mQuery->findStraightPath(start, goal, polys, polyCount, straight, nullptr, nullptr,
                                                &straightCount, kMaxPolys)))
        return corners;
    for (int i = 0; i < straightCount; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return corners;
}

void NavMeshService::Add(PathAgent* rAgent) {
    Settle();
    if (std::find(mAgents.begin(), mAgents.end(), rAgent) == mAgents.end()) mAgents.push_back(rAgent);
    rAgent->mRegistered = true;
    if (Walks(rAgent)) PlaceAgent(rAgent);
    else Park(rAgent);
}

void NavMeshService::Remove(PathAgent* rAgent) {
    Settle();
    Park(rAgent);
    rAgent->mRegistered = false;
    std::erase(mAgents, rAgent);
    ++mRemovals;
}

void NavMeshService::Park(PathAgent* a) {
    Settle();
    if (mCrowd && a->mIndex >= 0) mCrowd->Remove(a->mIndex);
    a->mIndex = -1;
    a->mStillSteps = 0;
    a->mNearBest = 1e9f;
    a->mVelocity = {0, 0, 0};
}

void NavMeshService::PlaceAgent(PathAgent* a) {
    Settle();
    a->mOrder = ++mOrders;
    if (!mCrowd) return;
    if (a->mIndex >= 0) mCrowd->Remove(a->mIndex);
    a->mIndex = -1;
    const Vec3 p = NearestPoint(a->GetNode()->Position());
    WalkerCrowd::Params ap;
    ap.radius = a->radius;
    ap.maxAcceleration = a->acceleration;
    ap.maxSpeed = a->speed;
    ap.collisionQueryRange = a->radius * kReachRadii;
    ap.pathOptimizationRange = a->radius * 30.0f;
    ap.avoidanceType = kAvoidance;
    ap.separationWeight = 1.5f;
    const float pos[3] = {p.x, p.y, p.z};
    a->mIndex = mCrowd->Add(pos, ap);
    if (a->mIndex < 0) {
        // More walk at once than the crowd holds: a crowd twice the size takes every walker
        // again (this one included, as it walks).
        const int grown = mCrowdCapacity * 2;
        if (!mToldGrowth) log::Info("Navigation: more than {} walk at once; the crowd grows to {}", mCrowdCapacity, grown);
        mToldGrowth = true;
        BuildCrowd(grown);
        return;
    }
    Node* n = a->GetNode();
    n->SetPosition({p.x, n->Position().y, p.z});
    RequestTarget(a);
}

void NavMeshService::RequestTarget(PathAgent* a) {
    Settle();
    a->mOrder = ++mOrders;
    a->mStillSteps = 0;
    a->mNearBest = 1e9f;
    dtPolyRef ref = 0;
    float out[3];
    const float t[3] = {a->mTarget.x, mFloorY, a->mTarget.z};
    if (FindNearest(mQuery, t, &ref, out)) mCrowd->RequestTarget(a->mIndex, ref, out);
    else mCrowd->ResetTarget(a->mIndex);  // nothing to reach: arrives on the next step
}

void NavMeshService::Retarget(PathAgent* a) {
    if (!Walks(a)) Park(a);
    else if (mCrowd && a->mIndex >= 0) RequestTarget(a);
    else PlaceAgent(a);
}

void NavMeshService::SetSpeed(PathAgent* a) {
    Settle();
    if (!mCrowd || a->mIndex < 0) return;
    mCrowd->Edit(a->mIndex).params.maxSpeed = a->speed;
}

void NavMeshService::Unwedge(PathAgent* a, int rCrowdIndex) {
    const WalkerCrowd::Walker& rAgent = mCrowd->Get(rCrowdIndex);
    Node* n = a->GetNode();
    const Vec3 here = n->Position();
    if (a->mStuckSteps < 0 || std::hypot(here.x - a->mStuckFrom.x, here.z - a->mStuckFrom.z) >= kStuckDistance) {
        a->mStuckFrom = here;
        a->mStuckSteps = 0;
        a->mStuckTries = 0;
        return;
    }
    if (++a->mStuckSteps < kStuckSteps) return;
    a->mStuckSteps = 0;
    // The first time its walk is planned afresh from where it stands; after that it steps on
    // to the next corner of its path that is not where it stands, so that every walk ends. A
    // walker whose path shows no such corner (a scrap of floor that leads nowhere) is put at
    // its destination.
    if (a->mStuckTries++ > 0) {
        Vec3 to = NearestPoint(a->mTarget);
        for (int i = 0; i < rAgent.ncorners; ++i) {
            const float* c = &rAgent.cornerVerts[i * 3];
            if (std::hypot(c[0] - here.x, c[2] - here.z) >= kStuckDistance) {
                to = {c[0], here.y, c[2]};
                break;
            }
        }
        to.y = here.y;
        n->SetPosition(to);
        a->mStuckFrom = to;
    }
    Park(a);
    PlaceAgent(a);
}

void NavMeshService::SizeLookouts() {
    for (const PathAgent* a : mAgents) {
        if (a->mIndex < 0) continue;
        // The crowd keeps each walker's neighbours of its last step.
        WalkerCrowd::Walker& ag = mCrowd->Edit(a->mIndex);
        const float reach = a->radius * kReachRadii;
        const bool throng = ag.nneis >= WalkerCrowd::kThrongNeighbours;
        float range = reach;
        if (throng)
            range = std::clamp(std::sqrt(ag.neis[WalkerCrowd::kThrongNeighbours - 1].dist) + kThrongMargin,
                               a->radius * kThrongReachRadii, reach);
        ag.params.collisionQueryRange = range;
        ag.params.avoidanceType = throng ? kThrongAvoidance : kAvoidance;
        // A walker looks for a shortcut to the corner after next on every fourth step, the
        // walkers in turn: a shortcut found a few steps later changes nothing one can see.
        ag.params.lookForShortcut = (mSteps + static_cast<unsigned>(a->mIndex)) % kShortcutSteps == 0;
    }
    ++mSteps;
}

void NavMeshService::BeginStep(float rDeltaTime) {
    Settle();
    mStepping = true;
    mStepOrders = mOrders;
    if (!mCrowd) return;
    // The crowd touches nothing but its own walkers and the mesh: it steps on its own thread
    // while the caller goes on. Whatever asks the service for anything before AwaitStep waits
    // for it first (Settle).
    mCrowdBusy = true;
    mCrowdThread.Start([this, rDeltaTime] {
        SizeLookouts();
        mCrowd->Update(rDeltaTime);
        GatherMoves();
    });
}

void NavMeshService::GatherMoves() {
    // What EndStep reads of each walker, packed together: the crowd's walkers are large and
    // were written on the crowd's thread, so reading them one by one from another costs more
    // than the rest of EndStep.
    mMoves.resize(static_cast<size_t>(mCrowd->Capacity()));
    for (const PathAgent* a : mAgents)
        if (a->mIndex >= 0) mMoves[static_cast<size_t>(a->mIndex)] = MoveOf(mCrowd->Get(a->mIndex));
}

NavMeshService::Move NavMeshService::MoveOf(const WalkerCrowd::Walker& rWalker) {
    Move m;
    m.active = rWalker.active;
    m.targetState = rWalker.targetState;
    m.pos = {rWalker.npos[0], rWalker.npos[1], rWalker.npos[2]};
    m.velocity = {rWalker.vel[0], 0, rWalker.vel[2]};
    m.target = {rWalker.targetPos[0], rWalker.targetPos[1], rWalker.targetPos[2]};
    m.endsHere = rWalker.ncorners > 0 && (rWalker.cornerFlags[rWalker.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (m.endsHere) {
        const float* c = &rWalker.cornerVerts[(rWalker.ncorners - 1) * 3];
        m.end = {c[0], c[1], c[2]};
    }
    return m;
}

void NavMeshService::Settle() {
    if (!mCrowdBusy) return;
    mCrowdBusy = false;
    mCrowdThread.Wait();
}

void NavMeshService::AwaitStep() {
    Settle();
}

void NavMeshService::EndStep() {
    Settle();
    if (!mStepping) return;
    mStepping = false;
    if (!mCrowd) return;
    const unsigned stepOrders = mStepOrders, endOrders = mOrders;
    // Arrival hooks may give new orders or switch agents off: walk a copy. An agent a hook
    // switched off or destroyed has left the list (Remove); one put at the same place in
    // memory since is another object (its serial differs), and is not of this walk.
    mEndWalk.clear();
    for (PathAgent* a : mAgents) mEndWalk.push_back({a, a->mSerial});
    const unsigned removals = mRemovals;
    for (const WalkEntry& e : mEndWalk) {
        PathAgent* a = e.agent;
        if (mRemovals != removals &&
            (std::find(mAgents.begin(), mAgents.end(), a) == mAgents.end() || a->mSerial != e.serial))
            continue;
        if (a->mIndex < 0) continue;
        // A walker given an order since the step began may stand in a slot that is new since
        // (put into the crowd afresh, the crowd rebuilt): it is read from the crowd itself.
        const bool ordered = a->mOrder > stepOrders;
        const Move m = ordered ? MoveOf(mCrowd->Get(a->mIndex)) : mMoves[static_cast<size_t>(a->mIndex)];
        if (!m.active) continue;
        Node* n = a->GetNode();
        n->SetPosition({m.pos.x, n->Position().y, m.pos.z});
        a->mVelocity = m.velocity;
        if (glm::dot(a->mVelocity, a->mVelocity) > 0.04f) n->SetRotation(LookRotation(a->mVelocity));
        // An order given while the crowd stepped is the crowd's from the next step: this step
        // still moved the walker on its old walk, which says nothing of its new one.
        if (ordered && a->mOrder <= endOrders) continue;
        auto flatDist = [](Vec3 p, Vec3 q) { return std::hypot(p.x - q.x, p.z - q.z); };
        bool reached = flatDist(m.pos, a->mTarget) <= a->arriveDistance;
        if (!reached && m.endsHere) reached = flatDist(m.pos, m.end) <= a->arriveDistance;
        if (!reached && m.targetState == WalkerCrowd::Target::None) reached = true;  // nothing reachable: done
        if (!reached && m.targetState == WalkerCrowd::Target::Failed) reached = true;
        if (!reached) {
            // Held a step or two short of the end (a wall, or walkers pushing past, as where
            // new guests come in): it is there once it has come no closer for half a second,
            // so the walk still arrives.
            const float toEnd = flatDist(m.pos, m.target);
            const bool nearEnd =
                m.targetState == WalkerCrowd::Target::Valid && toEnd <= a->radius + a->arriveDistance;
            if (!nearEnd) {
                a->mStillSteps = 0;
                a->mNearBest = 1e9f;
            } else if (toEnd < a->mNearBest - kStillDistance) {
                a->mNearBest = toEnd;
                a->mStillSteps = 0;
            } else {
                ++a->mStillSteps;
            }
            reached = a->mStillSteps >= kStillStepsToArrive;
        }
        if (!reached) {
            Unwedge(a, a->mIndex);
            continue;
        }
        a->mStillSteps = 0;
        a->mStuckSteps = -1;
        a->mStuckTries = 0;
        // Arrived: it stands now, out of the crowd, until its next walk.
        a->mHasTarget = false;
        Park(a);
        if (a->onReachedEndOfPath) {
            auto hook = a->onReachedEndOfPath;
            hook();
        }
    }
}

}  // namespace engine

namespace engine {
ENGINE_COMPONENT(NavSurface);
}  // namespace engine
