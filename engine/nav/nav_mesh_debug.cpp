// What the development overlay draws of the walkable mesh: its polygon edges and the walk an
// agent would take.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh.h"

namespace engine {

std::vector<std::pair<Vec3, Vec3>> NavMeshService::PolygonEdges() const {
    std::vector<std::pair<Vec3, Vec3>> edges;
    if (!mNavMesh) return edges;
    const dtNavMesh& mesh = *mNavMesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                edges.push_back({{a[0], a[1], a[2]}, {b[0], b[1], b[2]}});
            }
        }
    }
    return edges;
}

std::vector<Vec3> NavMeshService::StraightPath(Vec3 rFrom, Vec3 rTo) const {
    std::vector<Vec3> out;
    if (!mQuery) return out;
    dtQueryFilter filter;
    // Both ends snap to the mesh within 8 units; a box of 2 first, as they mostly stand on it
    // (the wide box alone looked at most of the hotel's polygons, twice each plan).
    auto snap = [&](Vec3 rAt, dtPolyRef* rRef, float* rOut) {
        const float p[3] = {rAt.x, mFloorY, rAt.z};
        for (float r : {2.0f, 8.0f}) {
            const float ext[3] = {r, 4.0f, r};
            if (dtStatusSucceed(mQuery->findNearestPoly(p, ext, &filter, rRef, rOut)) && *rRef) return true;
        }
        return false;
    };
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!snap(rFrom, &startRef, start) || !snap(rTo, &endRef, end)) return out;
    constexpr int kMax = 64;
    dtPolyRef polys[kMax];
    int polyCount = 0;
    if (dtStatusFailed(mQuery->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMax)) ||
        polyCount == 0)
        return out;
    float corners[kMax * 3];
    int cornerCount = 0;
    if (dtStatusFailed(mQuery->findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr,
                                                &cornerCount, kMax)))
        return out;
    for (int i = 0; i < cornerCount; ++i)
        out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    return out;
}

}  // namespace engine
