#include "engine/nav/nav_mesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kMaxAgents = 256;

/// The nearest polygon to p, searching ever wider boxes so a point far off the mesh still snaps.
bool FindNearest(const dtNavMeshQuery* q, const float* p, dtPolyRef* ref, float* out) {
    dtQueryFilter filter;
    for (float r : {2.0f, 8.0f, 32.0f, 128.0f, 512.0f}) {
        const float ext[3] = {r, 4.0f, r};
        if (dtStatusSucceed(q->findNearestPoly(p, ext, &filter, ref, out)) && *ref) return true;
    }
    return false;
}

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

/// The floor footprint of a solid collider as a convex polygon (x, y, z triples).
bool Footprint(Collider* c, float y, std::vector<float>& out) {
    out.clear();
    Node* n = c->GetNode();
    auto push = [&](Vec3 p) {
        out.push_back(p.x);
        out.push_back(y);
        out.push_back(p.z);
    };
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        const Vec3 h = box->size * 0.5f;
        const Vec3 o = box->center;
        // Counter-clockwise seen from above.
        push(n->TransformPoint(o + Vec3(-h.x, 0, -h.z)));
        push(n->TransformPoint(o + Vec3(-h.x, 0, h.z)));
        push(n->TransformPoint(o + Vec3(h.x, 0, h.z)));
        push(n->TransformPoint(o + Vec3(h.x, 0, -h.z)));
        return true;
    }
    float radius = 0;
    if (auto* s = dynamic_cast<SphereCollider*>(c)) radius = s->radius;
    else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) radius = cap->radius;
    else return false;
    const Vec3 scale = n->LossyScale();
    radius *= std::max(std::abs(scale.x), std::abs(scale.z));
    const Vec3 centre = n->TransformPoint(c->center);
    for (int i = 0; i < 12; ++i) {
        const float a = -static_cast<float>(i) * 6.2831853f / 12.0f;
        push(centre + Vec3(std::cos(a) * radius, 0, std::sin(a) * radius));
    }
    return true;
}

}  // namespace

NavMeshService::NavMeshService(World& rWorld, NavBuildSettings rSettings) : mWorld(rWorld), mSettings(rSettings) {}

NavMeshService::~NavMeshService() {
    for (PathAgent* a : mAgents) {
        a->mIndex = -1;
        a->mRegistered = false;
    }
    dtFreeCrowd(mCrowd);
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mNavMesh);
}

NavMeshService* NavMeshService::Current() {
    return Runtime::Exists() ? dynamic_cast<NavMeshService*>(Runtime::Get().GetNavigation()) : nullptr;
}

void NavMeshService::Rescan() {
    // Walkable floors.
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {1e9f, 1e9f, 1e9f}, bmax[3] = {-1e9f, -1e9f, -1e9f};
    for (NavSurface* s : mWorld.FindAll<NavSurface>()) {
        if (!s->Enabled()) continue;
        Node* n = s->GetNode();
        const Vec2 h = s->size * 0.5f;
        const int base = static_cast<int>(verts.size() / 3);
        for (Vec3 local : {Vec3(-h.x, 0, -h.y), Vec3(-h.x, 0, h.y), Vec3(h.x, 0, h.y), Vec3(h.x, 0, -h.y)}) {
            const Vec3 p = n->TransformPoint(local);
            verts.insert(verts.end(), {p.x, p.y, p.z});
            for (int k = 0; k < 3; ++k) {
                bmin[k] = std::min(bmin[k], p[k]);
                bmax[k] = std::max(bmax[k], p[k]);
            }
        }
        // Recast wants triangles wound clockwise seen from above (y up).
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    dtFreeCrowd(mCrowd);
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mNavMesh);
    mCrowd = nullptr;
    mQuery = nullptr;
    mNavMesh = nullptr;
    mPolygons = 0;
    for (PathAgent* a : mAgents) a->mIndex = -1;
    if (tris.empty()) return;

    mFloorY = bmin[1];
    bmin[0] -= 1;
    bmin[2] -= 1;
    bmax[0] += 1;
    bmax[2] += 1;
    bmin[1] -= 1;
    bmax[1] += mSettings.agentHeight + 1;

    rcConfig cfg{};
    cfg.cs = mSettings.cellSize;
    cfg.ch = mSettings.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = static_cast<int>(std::ceil(mSettings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(mSettings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(mSettings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    bool ok = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                                   static_cast<int>(tris.size() / 3), *hf, cfg.walkableClimb) &&
              rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    if (ok) {
        // Walls and furniture: every solid collider that stands still.
        std::vector<float> poly;
        for (Collider* c : mWorld.FindAll<Collider>()) {
            if (!c->Enabled() || c->isTrigger) continue;
            if (mSettings.ignoredLayers & (1u << c->GetNode()->Layer())) continue;
            if (Rigidbody* rb = c->AttachedRigidbody(); rb && rb->bodyType == BodyType::Dynamic) continue;
            if (c->GetNode()->GetComponentInParent<PathAgent>()) continue;
            if (!Footprint(c, mFloorY, poly)) continue;
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), mFloorY - 1.0f,
                                 mFloorY + mSettings.agentHeight, RC_NULL_AREA, *chf);
        }
        ok = rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
             rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
             rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
             rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    if (!ok || pmesh->npolys == 0) {
        log::Warn("Navigation: no walkable mesh could be built from {} floor triangles", tris.size() / 3);
        return;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = mSettings.agentHeight;
    params.walkableRadius = mSettings.agentRadius;
    params.walkableClimb = mSettings.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log::Warn("Navigation: the mesh data could not be created");
        return;
    }
    mNavMesh = dtAllocNavMesh();
    mQuery = dtAllocNavMeshQuery();
    if (dtStatusFailed(mNavMesh->init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(mQuery->init(mNavMesh, 4096))) {
        dtFreeNavMeshQuery(mQuery);
        dtFreeNavMesh(mNavMesh);
        mQuery = nullptr;
        mNavMesh = nullptr;
        return;
    }
    mPolygons = pmesh->npolys;
    BuildCrowd();
}

void NavMeshService::BuildCrowd() {
    mCrowd = dtAllocCrowd();
    mCrowd->init(kMaxAgents, 1.0f, mNavMesh);
    for (PathAgent* a : mAgents) PlaceAgent(a);
}

Vec3 NavMeshService::NearestPoint(Vec3 rPoint) const {
    if (!mQuery) return rPoint;
    dtPolyRef ref = 0;
    float out[3];
    const float p[3] = {rPoint.x, mFloorY, rPoint.z};
    if (!FindNearest(mQuery, p, &ref, out)) return rPoint;
    return {out[0], out[1], out[2]};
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
    if (std::find(mAgents.begin(), mAgents.end(), rAgent) == mAgents.end()) mAgents.push_back(rAgent);
    rAgent->mRegistered = true;
    PlaceAgent(rAgent);
}

void NavMeshService::Remove(PathAgent* rAgent) {
    if (mCrowd && rAgent->mIndex >= 0) mCrowd->removeAgent(rAgent->mIndex);
    rAgent->mIndex = -1;
    rAgent->mRegistered = false;
    std::erase(mAgents, rAgent);
}

void NavMeshService::PlaceAgent(PathAgent* a) {
    if (!mCrowd) return;
    if (a->mIndex >= 0) mCrowd->removeAgent(a->mIndex);
    const Vec3 p = NearestPoint(a->GetNode()->Position());
    dtCrowdAgentParams ap{};
    ap.radius = a->radius;
    ap.height = mSettings.agentHeight;
    ap.maxAcceleration = a->acceleration;
    ap.maxSpeed = a->mCanMove ? a->speed : 0.0f;
    ap.collisionQueryRange = a->radius * 12.0f;
    ap.pathOptimizationRange = a->radius * 30.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.obstacleAvoidanceType = 3;
    ap.separationWeight = 1.5f;
    const float pos[3] = {p.x, p.y, p.z};
    a->mIndex = mCrowd->addAgent(pos, &ap);
    if (a->mIndex < 0) {
        log::Warn("Navigation: no room for another walker ({} at most)", kMaxAgents);
        return;
    }
    Node* n = a->GetNode();
    n->SetPosition({p.x, n->Position().y, p.z});
    Retarget(a);
}

void NavMeshService::Retarget(PathAgent* a) {
    if (!mCrowd || a->mIndex < 0) return;
    if (!a->mHasTarget || !a->mCanMove) {
        mCrowd->resetMoveTarget(a->mIndex);
        return;
    }
    dtPolyRef ref = 0;
    float out[3];
    const float t[3] = {a->mTarget.x, mFloorY, a->mTarget.z};
    if (!FindNearest(mQuery, t, &ref, out)) {
        mCrowd->resetMoveTarget(a->mIndex);
        return;
    }
    mCrowd->requestMoveTarget(a->mIndex, ref, out);
}

void NavMeshService::SetSpeed(PathAgent* a) {
    if (!mCrowd || a->mIndex < 0) return;
    dtCrowdAgentParams ap = mCrowd->getAgent(a->mIndex)->params;
    ap.maxSpeed = a->mCanMove ? a->speed : 0.0f;
    mCrowd->updateAgentParameters(a->mIndex, &ap);
}

void NavMeshService::Step(float rDeltaTime) {
    if (!mCrowd) return;
    mCrowd->update(rDeltaTime, nullptr);
    // Arrival hooks may give new orders or switch agents off: walk a copy.
    std::vector<Handle<PathAgent>> agents(mAgents.begin(), mAgents.end());
    for (auto& h : agents) {
        PathAgent* a = h.Get();
        if (!a || a->mIndex < 0) continue;
        const dtCrowdAgent* ag = mCrowd->getAgent(a->mIndex);
        if (!ag->active) continue;
        Node* n = a->GetNode();
        if (a->mCanMove) {
            n->SetPosition({ag->npos[0], n->Position().y, ag->npos[2]});
            a->mVelocity = {ag->vel[0], 0, ag->vel[2]};
            if (glm::dot(a->mVelocity, a->mVelocity) > 0.04f) n->SetRotation(LookRotation(a->mVelocity));
        } else {
            a->mVelocity = {0, 0, 0};
        }
        if (!a->mHasTarget || !a->mCanMove) continue;
        auto flatDist = [&](const float* p, Vec3 q) { return std::hypot(p[0] - q.x, p[2] - q.z); };
        bool reached = flatDist(ag->npos, a->mTarget) <= a->arriveDistance;
        if (!reached && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            const float* c = &ag->cornerVerts[(ag->ncorners - 1) * 3];
            reached = std::hypot(ag->npos[0] - c[0], ag->npos[2] - c[2]) <= a->arriveDistance;
        }
        if (!reached && ag->targetState == DT_CROWDAGENT_TARGET_NONE) reached = true;  // nothing reachable: done
        if (!reached && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) reached = true;
        if (!reached) continue;
        a->mHasTarget = false;
        mCrowd->resetMoveTarget(a->mIndex);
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
