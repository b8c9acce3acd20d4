// NavMeshService::Rescan in its steps: collect the floors and the obstacles, cut the floors'
// voxels in tiles (with their eroded edges, kept while the floors stay the same), build afresh
// each tile whose obstacles changed (the obstacles eroded round themselves, then its polygons
// and its Detour data), make the Detour mesh of all tiles, then the crowd with the walkers put
// back.
#include <DetourAlloc.h>
#include <DetourCommon.h>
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

/// The columns rX0 .. rX0 + rSize - 1 by rZ0 .. rZ0 + rSize - 1 of rWhole (those beyond it
/// empty) as a field of their own, with rAreas, the area of each span of rWhole, cut likewise
/// into rCutAreas. A span keeps its links to the spans beside it within the cut.
RcPtr<rcCompactHeightfield> Cut(const rcCompactHeightfield& rWhole, const std::vector<unsigned char>& rAreas,
                                int rX0, int rZ0, int rSize, std::vector<unsigned char>& rCutAreas) {
    RcPtr<rcCompactHeightfield> to(rcAllocCompactHeightfield());
    rcCompactHeightfield& t = *to;
    auto inWhole = [&](int x, int z) { return x >= 0 && z >= 0 && x < rWhole.width && z < rWhole.height; };
    int spans = 0;
    for (int z = rZ0; z < rZ0 + rSize; ++z)
        for (int x = rX0; x < rX0 + rSize; ++x)
            if (inWhole(x, z)) spans += static_cast<int>(rWhole.cells[x + z * rWhole.width].count);
    rcVcopy(t.bmin, rWhole.bmin);
    rcVcopy(t.bmax, rWhole.bmax);
    t.bmin[0] += static_cast<float>(rX0) * rWhole.cs;
    t.bmin[2] += static_cast<float>(rZ0) * rWhole.cs;
    t.bmax[0] = t.bmin[0] + static_cast<float>(rSize) * rWhole.cs;
    t.bmax[2] = t.bmin[2] + static_cast<float>(rSize) * rWhole.cs;
    rCutAreas.clear();
    if (spans == 0) return to;
    t.width = t.height = rSize;
    t.spanCount = spans;
    t.walkableHeight = rWhole.walkableHeight;
    t.walkableClimb = rWhole.walkableClimb;
    t.cs = rWhole.cs;
    t.ch = rWhole.ch;
    t.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * rSize * rSize, RC_ALLOC_PERM));
    t.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spans, RC_ALLOC_PERM));
    t.areas = static_cast<unsigned char*>(rcAlloc(spans, RC_ALLOC_PERM));
    rCutAreas.resize(static_cast<size_t>(spans));
    int next = 0;
    for (int z = 0; z < rSize; ++z)
        for (int x = 0; x < rSize; ++x) {
            rcCompactCell& cell = t.cells[x + z * rSize];
            cell.index = static_cast<unsigned>(next);
            cell.count = 0;
            const int wx = rX0 + x, wz = rZ0 + z;
            if (!inWhole(wx, wz)) continue;
            const rcCompactCell& from = rWhole.cells[wx + wz * rWhole.width];
            cell.count = from.count;
            for (unsigned i = from.index; i < static_cast<unsigned>(from.index + from.count); ++i, ++next) {
                rcCompactSpan sp = rWhole.spans[i];
                sp.reg = 0;
                for (int dir = 0; dir < 4; ++dir) {
                    const int nx = x + rcGetDirOffsetX(dir), nz = z + rcGetDirOffsetY(dir);
                    if (nx < 0 || nz < 0 || nx >= rSize || nz >= rSize) rcSetCon(sp, dir, RC_NOT_CONNECTED);
                }
                t.spans[next] = sp;
                t.areas[next] = rWhole.areas[i];
                rCutAreas[static_cast<size_t>(next)] = rAreas[i];
            }
        }
    return to;
}

}  // namespace

struct NavMeshService::Floors {
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {1e9f, 1e9f, 1e9f};
    float bmax[3] = {-1e9f, -1e9f, -1e9f};
};

/// A square of the floors' field and a border round it as wide as the walker's radius and
/// three voxels more: the floors' voxels of the border and the obstacles that reach it are
/// taken with the tile, so the tile's own voxels come out eroded as in one field of the whole
/// floor, and its polygons end at the tile's edge, where they join the next tile's.
struct NavMeshService::Tile {
    int x = 0, z = 0;  ///< in tiles from the field's low corner
    rcConfig cfg{};    ///< the tile with its border
    /// The floors' voxels (null where no floor reaches the tile), and the area of each span
    /// once the floors' edges alone are eroded.
    RcPtr<rcCompactHeightfield> field;
    std::vector<unsigned char> eroded;
    /// What the last build of the tile found on it, and its Detour data (empty when the tile
    /// has no polygon).
    bool built = false;
    std::vector<std::vector<float>> obstacles;
    std::vector<unsigned char> data;
    int polygons = 0;
};

struct NavMeshService::FloorVoxels {
    rcConfig cfg{};  ///< the whole field
    int tilesX = 0, tilesZ = 0;
    std::vector<Tile> tiles;  ///< row by row
    ErosionScratch erosion;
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

int NavMeshService::TileCount() const {
    return mFloorVoxels ? static_cast<int>(mFloorVoxels->tiles.size()) : 0;
}

bool NavMeshService::VoxelizeFloors(const Floors& rFloors) {
    std::vector<float> key = rFloors.verts;
    key.insert(key.end(), {mSettings.cellSize, mSettings.cellHeight, mSettings.agentHeight, mSettings.maxClimb,
                           mSettings.agentRadius, static_cast<float>(mSettings.tileCells)});
    if (mFloorVoxels && mFloorVerts == key) return true;
    mFloorVoxels.reset();
    mFloorVerts.clear();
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
    cfg.tileSize = std::max(mSettings.tileCells, 8);
    cfg.borderSize = cfg.walkableRadius + 3;
    rcVcopy(cfg.bmin, rFloors.bmin);
    rcVcopy(cfg.bmax, rFloors.bmax);
    cfg.bmin[0] -= 1;
    cfg.bmin[2] -= 1;
    cfg.bmax[0] += 1;
    cfg.bmax[2] += 1;
    cfg.bmin[1] -= 1;
    cfg.bmax[1] += mSettings.agentHeight + 1;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    voxels->tilesX = (cfg.width + cfg.tileSize - 1) / cfg.tileSize;
    voxels->tilesZ = (cfg.height + cfg.tileSize - 1) / cfg.tileSize;
    // The whole floor is voxelized and its edges eroded at once, then cut in tiles.
    rcContext ctx(false);
    std::vector<unsigned char> areas(rFloors.tris.size() / 3, RC_WALKABLE_AREA);
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    RcPtr<rcCompactHeightfield> whole(rcAllocCompactHeightfield());
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, rFloors.verts.data(), static_cast<int>(rFloors.verts.size() / 3),
                              rFloors.tris.data(), areas.data(), static_cast<int>(rFloors.tris.size() / 3), *hf,
                              cfg.walkableClimb) ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *whole))
        return false;
    hf.reset();
    RcPtr<rcCompactHeightfield> edges = Copy(*whole);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *edges)) return false;
    const std::vector<unsigned char> eroded(edges->areas, edges->areas + edges->spanCount);
    edges.reset();
    voxels->tiles.resize(static_cast<size_t>(voxels->tilesX) * voxels->tilesZ);
    for (int z = 0; z < voxels->tilesZ; ++z)
        for (int x = 0; x < voxels->tilesX; ++x) {
            Tile& tile = voxels->tiles[static_cast<size_t>(x + z * voxels->tilesX)];
            tile.x = x;
            tile.z = z;
            rcConfig& tc = tile.cfg = cfg;
            tc.width = tc.height = cfg.tileSize + 2 * cfg.borderSize;
            const int x0 = x * cfg.tileSize - cfg.borderSize, z0 = z * cfg.tileSize - cfg.borderSize;
            RcPtr<rcCompactHeightfield> field = Cut(*whole, eroded, x0, z0, tc.width, tile.eroded);
            rcVcopy(tc.bmin, field->bmin);
            rcVcopy(tc.bmax, field->bmax);
            if (field->spanCount == 0) continue;  // no floor here: the tile stays empty
            tile.field = std::move(field);
        }
    mFloorVoxels = std::move(voxels);
    mFloorVerts = std::move(key);
    return true;
}

bool NavMeshService::BuildTiles(const std::vector<std::vector<float>>& rObstacles) {
    mTilesRebuilt = 0;
    // Each obstacle's extent on the floor (x and z), to find the tiles it reaches.
    struct Extent {
        float lo[2], hi[2];
    };
    std::vector<Extent> extents;
    extents.reserve(rObstacles.size());
    for (const auto& poly : rObstacles) {
        Extent e{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        for (size_t i = 0; i + 2 < poly.size(); i += 3) {
            e.lo[0] = std::min(e.lo[0], poly[i]);
            e.hi[0] = std::max(e.hi[0], poly[i]);
            e.lo[1] = std::min(e.lo[1], poly[i + 2]);
            e.hi[1] = std::max(e.hi[1], poly[i + 2]);
        }
        extents.push_back(e);
    }
    std::vector<const std::vector<float>*> onTile;
    for (Tile& tile : mFloorVoxels->tiles) {
        if (!tile.field) continue;
        // The obstacles within the tile or its border, in the order found.
        onTile.clear();
        const rcConfig& tc = tile.cfg;
        for (size_t i = 0; i < rObstacles.size(); ++i) {
            const Extent& e = extents[i];
            if (e.hi[0] < tc.bmin[0] || e.lo[0] > tc.bmax[0] || e.hi[1] < tc.bmin[2] || e.lo[1] > tc.bmax[2]) continue;
            onTile.push_back(&rObstacles[i]);
        }
        const bool same = tile.built && tile.obstacles.size() == onTile.size() &&
                          std::equal(onTile.begin(), onTile.end(), tile.obstacles.begin(),
                                     [](const std::vector<float>* a, const std::vector<float>& b) { return *a == b; });
        if (same) continue;
        ++mTilesRebuilt;
        if (!BuildTile(tile, onTile)) return false;
    }
    return true;
}

bool NavMeshService::BuildTile(Tile& rTile, const std::vector<const std::vector<float>*>& rObstacles) {
    rTile.built = false;
    rTile.data.clear();
    rTile.polygons = 0;
    rTile.obstacles.clear();
    for (const auto* poly : rObstacles) rTile.obstacles.push_back(*poly);
    rcContext ctx(false);
    const rcConfig& cfg = rTile.cfg;
    RcPtr<rcCompactHeightfield> chf = Copy(*rTile.field);
    std::vector<VoxelBox> boxes;
    boxes.reserve(rObstacles.size());
    for (const auto* poly : rObstacles) {
        rcMarkConvexPolyArea(&ctx, poly->data(), static_cast<int>(poly->size() / 3), mFloorY - 1.0f,
                             mFloorY + mSettings.agentHeight, RC_NULL_AREA, *chf);
        boxes.push_back(FootprintBox(*chf, *poly));
    }
    ErodeAroundObstacles(*chf, rTile.eroded, boxes, cfg.walkableRadius, mFloorVoxels->erosion);
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    rTile.built = true;
    if (cset->nconts == 0) return true;  // all of it eroded away or covered
    std::unique_ptr<rcPolyMesh, void (*)(rcPolyMesh*)> pmesh(rcAllocPolyMesh(), rcFreePolyMesh);
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    if (pmesh->npolys == 0) return true;
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    // The hotel has one flat floor: Detour's own triangles of each polygon are exact, so no
    // detail mesh is sampled.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.walkableHeight = mSettings.agentHeight;
    params.walkableRadius = mSettings.agentRadius;
    params.walkableClimb = mSettings.maxClimb;
    params.tileX = rTile.x;
    params.tileY = rTile.z;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        rTile.built = false;
        log::Warn("Navigation: the mesh data of tile ({}, {}) could not be created", rTile.x, rTile.z);
        return false;
    }
    rTile.data.assign(data, data + size);
    dtFree(data);
    rTile.polygons = pmesh->npolys;
    return true;
}

bool NavMeshService::AssembleMesh() {
    const FloorVoxels& voxels = *mFloorVoxels;
    int tiles = 0, mostPolygons = 0, polygons = 0;
    for (const Tile& tile : voxels.tiles) {
        if (tile.data.empty()) continue;
        ++tiles;
        mostPolygons = std::max(mostPolygons, tile.polygons);
        polygons += tile.polygons;
    }
    if (tiles == 0) return false;
    dtNavMeshParams params{};
    rcVcopy(params.orig, voxels.cfg.bmin);
    params.tileWidth = params.tileHeight = static_cast<float>(voxels.cfg.tileSize) * voxels.cfg.cs;
    params.maxTiles = static_cast<int>(dtNextPow2(static_cast<unsigned>(tiles)));
    params.maxPolys = static_cast<int>(dtNextPow2(static_cast<unsigned>(mostPolygons)));
    mNavMesh = dtAllocNavMesh();
    mQuery = dtAllocNavMeshQuery();
    if (dtStatusFailed(mNavMesh->init(&params))) {
        log::Warn("Navigation: a mesh of {} tiles of up to {} polygons cannot be made", tiles, mostPolygons);
        FreeMesh();
        return false;
    }
    // Detour writes its links into a tile's data: each gets a copy of the kept data, so the
    // kept data stays as built.
    for (const Tile& tile : voxels.tiles) {
        if (tile.data.empty()) continue;
        const int size = static_cast<int>(tile.data.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(mNavMesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            FreeMesh();
            return false;
        }
    }
    if (dtStatusFailed(mQuery->init(mNavMesh, 4096))) {
        FreeMesh();
        return false;
    }
    mPolygons = polygons;
    return true;
}

void NavMeshService::Rescan() {
    ++mRescans;
    mTilesRebuilt = 0;
    const Floors floors = CollectFloors();
    const int capacity = std::max(mCrowdCapacity, mSettings.crowdSize);
    FreeMesh();
    if (floors.tris.empty()) return;
    mFloorY = floors.bmin[1];
    if (!VoxelizeFloors(floors) || !BuildTiles(CollectObstacles(mFloorY)) || !AssembleMesh()) {
        // Built again from nothing next time.
        mFloorVoxels.reset();
        mFloorVerts.clear();
        log::Warn("Navigation: no walkable mesh could be built from {} floor triangles", floors.tris.size() / 3);
        return;
    }
    BuildCrowd(capacity);
}

}  // namespace engine
