// NavMeshService::Rescan in its steps: collect the floors and the obstacles, build the
// polygon mesh (from the floors' voxels and their eroded edges, kept while the floors stay the
// same, and the obstacles eroded round themselves), make the Detour mesh, then the crowd with
// the walkers put back.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/nav/nav_erode.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

/// The floor footprint of a solid collider as a convex polygon (x, y, z triples). A box is
/// given at least rMinWidth across each way: a rail or a thin wall narrower than a voxel
/// would otherwise fall between the voxels' centres and leave the mesh open through it.
bool Footprint(Collider* c, float y, float rMinWidth, std::vector<float>& out) {
    out.clear();
    Node* n = c->GetNode();
    auto push = [&](Vec3 p) {
        out.push_back(p.x);
        out.push_back(y);
        out.push_back(p.z);
    };
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        Vec3 h = box->size * 0.5f;
        const Vec3 scale = n->LossyScale();
        if (std::abs(scale.x) > 1e-6f) h.x = std::max(h.x, 0.5f * rMinWidth / std::abs(scale.x));
        if (std::abs(scale.z) > 1e-6f) h.z = std::max(h.z, 0.5f * rMinWidth / std::abs(scale.z));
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

template <class T>
T* CopyArray(const T* rFrom, size_t rCount) {
    if (!rFrom) return nullptr;
    T* to = static_cast<T*>(rcAlloc(sizeof(T) * rCount, RC_ALLOC_PERM));
    std::memcpy(to, rFrom, sizeof(T) * rCount);
    return to;
}

/// A deep copy: the obstacles are marked into the copy, the floors' own field is kept.
RcPtr<rcCompactHeightfield> Copy(const rcCompactHeightfield& rFrom) {
    RcPtr<rcCompactHeightfield> to(rcAllocCompactHeightfield());
    rcCompactHeightfield& t = *to;
    t.width = rFrom.width;
    t.height = rFrom.height;
    t.spanCount = rFrom.spanCount;
    t.walkableHeight = rFrom.walkableHeight;
    t.walkableClimb = rFrom.walkableClimb;
    t.borderSize = rFrom.borderSize;
    t.maxDistance = rFrom.maxDistance;
    t.maxRegions = rFrom.maxRegions;
    rcVcopy(t.bmin, rFrom.bmin);
    rcVcopy(t.bmax, rFrom.bmax);
    t.cs = rFrom.cs;
    t.ch = rFrom.ch;
    t.cells = CopyArray(rFrom.cells, static_cast<size_t>(rFrom.width) * rFrom.height);
    t.spans = CopyArray(rFrom.spans, rFrom.spanCount);
    t.dist = CopyArray(rFrom.dist, rFrom.spanCount);
    t.areas = CopyArray(rFrom.areas, rFrom.spanCount);
    return to;
}

}  // namespace

struct NavMeshService::Floors {
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {1e9f, 1e9f, 1e9f};
    float bmax[3] = {-1e9f, -1e9f, -1e9f};
};

struct NavMeshService::FloorVoxels {
    rcConfig cfg{};
    RcPtr<rcCompactHeightfield> field;
    /// The area of each span once the floors' edges alone are eroded.
    std::vector<unsigned char> eroded;
    ErosionScratch erosion;
    /// The obstacles of the last build on these floors and its polygons: a rebuild that
    /// finds the same obstacles (nothing that stands on the floor has changed since) makes
    /// the Detour mesh from those polygons again.
    std::vector<std::vector<float>> lastObstacles;
    std::shared_ptr<rcPolyMesh> lastMesh;
};

struct NavMeshService::MeshBuild {
    rcConfig cfg{};
    std::shared_ptr<rcPolyMesh> mesh{rcAllocPolyMesh(), rcFreePolyMesh};
};

NavMeshService::NavMeshService(World& rWorld, NavBuildSettings rSettings) : mWorld(rWorld), mSettings(rSettings) {}

NavMeshService::~NavMeshService() {
    for (PathAgent* a : mAgents) {
        a->mIndex = -1;
        a->mRegistered = false;
    }
    FreeMesh();
}

NavMeshService::Floors NavMeshService::CollectFloors() const {
    Floors f;
    for (NavSurface* s : mWorld.FindAll<NavSurface>()) {
        if (!s->Enabled()) continue;
        Node* n = s->GetNode();
        const Vec2 h = s->size * 0.5f;
        const int base = static_cast<int>(f.verts.size() / 3);
        for (Vec3 local : {Vec3(-h.x, 0, -h.y), Vec3(-h.x, 0, h.y), Vec3(h.x, 0, h.y), Vec3(h.x, 0, -h.y)}) {
            const Vec3 p = n->TransformPoint(local);
            f.verts.insert(f.verts.end(), {p.x, p.y, p.z});
            for (int k = 0; k < 3; ++k) {
                f.bmin[k] = std::min(f.bmin[k], p[k]);
                f.bmax[k] = std::max(f.bmax[k], p[k]);
            }
        }
        // Recast wants triangles wound clockwise seen from above (y up).
        f.tris.insert(f.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return f;
}

std::vector<std::vector<float>> NavMeshService::CollectObstacles(float rFloorY) const {
    // Walls and furniture: every solid collider that stands still.
    std::vector<std::vector<float>> out;
    std::vector<float> poly;
    for (Collider* c : mWorld.FindAll<Collider>()) {
        if (!c->Enabled() || c->isTrigger) continue;
        if (mSettings.ignoredLayers & (1u << c->GetNode()->Layer())) continue;
        if (Rigidbody* rb = c->AttachedRigidbody(); rb && rb->bodyType == BodyType::Dynamic) continue;
        if (c->GetNode()->GetComponentInParent<PathAgent>()) continue;
        if (Footprint(c, rFloorY, 2.0f * mSettings.cellSize, poly)) out.push_back(poly);
    }
    return out;
}

std::unique_ptr<NavMeshService::MeshBuild> NavMeshService::BuildPolyMesh(
    const Floors& rFloors, const std::vector<std::vector<float>>& rObstacles) {
    rcContext ctx(false);
    std::vector<float> key = rFloors.verts;
    key.insert(key.end(), {mSettings.cellSize, mSettings.cellHeight, mSettings.agentHeight, mSettings.maxClimb,
                           mSettings.agentRadius});
    if (!mFloorVoxels || mFloorVerts != key) {
        mFloorVoxels.reset();
        float bmin[3], bmax[3];
        rcVcopy(bmin, rFloors.bmin);
        rcVcopy(bmax, rFloors.bmax);
        bmin[0] -= 1;
        bmin[2] -= 1;
        bmax[0] += 1;
        bmax[2] += 1;
        bmin[1] -= 1;
        bmax[1] += mSettings.agentHeight + 1;
        auto voxels = std::make_unique<FloorVoxels>();
        rcConfig& cfg = voxels->cfg;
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
        rcVcopy(cfg.bmin, bmin);
        rcVcopy(cfg.bmax, bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        RcPtr<rcHeightfield> hf(rcAllocHeightfield());
        voxels->field.reset(rcAllocCompactHeightfield());
        std::vector<unsigned char> areas(rFloors.tris.size() / 3, RC_WALKABLE_AREA);
        if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
            !rcRasterizeTriangles(&ctx, rFloors.verts.data(), static_cast<int>(rFloors.verts.size() / 3),
                                  rFloors.tris.data(), areas.data(), static_cast<int>(rFloors.tris.size() / 3), *hf,
                                  cfg.walkableClimb) ||
            !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *voxels->field))
            return nullptr;
        RcPtr<rcCompactHeightfield> edges = Copy(*voxels->field);
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *edges)) return nullptr;
        voxels->eroded.assign(edges->areas, edges->areas + edges->spanCount);
        mFloorVoxels = std::move(voxels);
        mFloorVerts = std::move(key);
    }
    auto build = std::make_unique<MeshBuild>();
    const rcConfig& cfg = build->cfg = mFloorVoxels->cfg;
    if (mFloorVoxels->lastMesh && mFloorVoxels->lastObstacles == rObstacles) {
        build->mesh = mFloorVoxels->lastMesh;
        return build;
    }
    mFloorVoxels->lastMesh.reset();
    RcPtr<rcCompactHeightfield> chf = Copy(*mFloorVoxels->field);
    std::vector<VoxelBox> boxes;
    boxes.reserve(rObstacles.size());
    for (const auto& poly : rObstacles) {
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), mFloorY - 1.0f,
                             mFloorY + mSettings.agentHeight, RC_NULL_AREA, *chf);
        boxes.push_back(FootprintBox(*chf, poly));
    }
    ErodeAroundObstacles(*chf, mFloorVoxels->eroded, boxes, cfg.walkableRadius, mFloorVoxels->erosion);
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *build->mesh) || build->mesh->npolys == 0)
        return nullptr;
    mFloorVoxels->lastObstacles = rObstacles;
    mFloorVoxels->lastMesh = build->mesh;
    return build;
}

bool NavMeshService::CreateDetourMesh(const MeshBuild& rBuild) {
    rcPolyMesh& pmesh = *rBuild.mesh;
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    // The hotel has one flat floor: Detour's own triangles of each polygon are exact, so no
    // detail mesh is sampled.
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.walkableHeight = mSettings.agentHeight;
    params.walkableRadius = mSettings.agentRadius;
    params.walkableClimb = mSettings.maxClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = rBuild.cfg.cs;
    params.ch = rBuild.cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log::Warn("Navigation: the mesh data could not be created");
        return false;
    }
    mNavMesh = dtAllocNavMesh();
    mQuery = dtAllocNavMeshQuery();
    if (dtStatusFailed(mNavMesh->init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(mQuery->init(mNavMesh, 4096))) {
        FreeMesh();
        return false;
    }
    mPolygons = pmesh.npolys;
    return true;
}

void NavMeshService::Rescan() {
    ++mRescans;
    const Floors floors = CollectFloors();
    const int capacity = std::max(mCrowdCapacity, mSettings.crowdSize);
    FreeMesh();
    if (floors.tris.empty()) return;
    mFloorY = floors.bmin[1];
    auto build = BuildPolyMesh(floors, CollectObstacles(mFloorY));
    if (!build) {
        log::Warn("Navigation: no walkable mesh could be built from {} floor triangles", floors.tris.size() / 3);
        return;
    }
    if (CreateDetourMesh(*build)) BuildCrowd(capacity);
}

}  // namespace engine
