// The erosion of the walkable voxels round the obstacles only (see nav_erode.h).
//
// The distance of a voxel to the nearest seed is found as Recast finds it: two sweeps of the
// field, the first from the low corner (steps of 2 along an axis, 3 across a corner), the
// second from the high corner, and a voxel nearer than twice the radius is eroded. A distance
// below twice the radius comes from a seed at most radius - 1 columns away, so sweeping a box
// that reaches that far beyond an obstacle's seeds finds every such distance exactly, and
// the distances are shared between the boxes (a value in the array is always the length of
// some walk from a seed, so a box can only shorten what another found).
#include "engine/nav/nav_erode.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int SpanIndex(const rcCompactHeightfield& rField, int rX, int rZ, const rcCompactSpan& rSpan, int rDir) {
    const int nx = rX + rcGetDirOffsetX(rDir);
    const int nz = rZ + rcGetDirOffsetY(rDir);
    return static_cast<int>(rField.cells[nx + nz * rField.width].index) + rcGetCon(rSpan, rDir);
}

/// Shortens rDistance[i] to the way through the neighbour in rDir (2) and from there on in
/// rTurn (3), as Recast's sweeps do.
void Relax(const rcCompactHeightfield& rField, int rX, int rZ, int rI, int rDir, int rTurn,
           unsigned char* rDistance) {
    const rcCompactSpan& s = rField.spans[rI];
    if (rcGetCon(s, rDir) == RC_NOT_CONNECTED) return;
    const int ax = rX + rcGetDirOffsetX(rDir);
    const int az = rZ + rcGetDirOffsetY(rDir);
    const int ai = SpanIndex(rField, rX, rZ, s, rDir);
    rDistance[rI] = static_cast<unsigned char>(std::min<int>(rDistance[rI], std::min(rDistance[ai] + 2, 255)));
    const rcCompactSpan& as = rField.spans[ai];
    if (rcGetCon(as, rTurn) == RC_NOT_CONNECTED) return;
    const int aai = SpanIndex(rField, ax, az, as, rTurn);
    rDistance[rI] = static_cast<unsigned char>(std::min<int>(rDistance[rI], std::min(rDistance[aai] + 3, 255)));
}

}  // namespace

VoxelBox FootprintBox(const rcCompactHeightfield& rField, const std::vector<float>& rFootprint) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (size_t i = 0; i + 2 < rFootprint.size(); i += 3) {
        lo[0] = std::min(lo[0], rFootprint[i]);
        hi[0] = std::max(hi[0], rFootprint[i]);
        lo[1] = std::min(lo[1], rFootprint[i + 2]);
        hi[1] = std::max(hi[1], rFootprint[i + 2]);
    }
    VoxelBox b;
    if (lo[0] > hi[0]) return b;
    // In columns from the field's low corner, kept within a few columns of the field.
    const float most = static_cast<float>(std::max(rField.width, rField.height) + 4);
    auto column = [&](float rAt, float rFrom) {
        return static_cast<int>(std::clamp(std::floor((rAt - rFrom) / rField.cs), -4.0f, most));
    };
    b.minX = std::max(column(lo[0], rField.bmin[0]) - 1, 0);
    b.maxX = std::min(column(hi[0], rField.bmin[0]) + 1, rField.width - 1);
    b.minZ = std::max(column(lo[1], rField.bmin[2]) - 1, 0);
    b.maxZ = std::min(column(hi[1], rField.bmin[2]) + 1, rField.height - 1);
    return b;
}

void ErodeAroundObstacles(rcCompactHeightfield& rField, const std::vector<unsigned char>& rFloorsEroded,
                          const std::vector<VoxelBox>& rObstacles, int rRadius, std::vector<unsigned char>& rDistance) {
    const int w = rField.width;
    const int h = rField.height;
    rDistance.assign(static_cast<size_t>(rField.spanCount), 0xff);
    unsigned char* dist = rDistance.data();
    // An obstacle's box holds the seeds beside it as well; a distance below twice the radius
    // lies within radius - 1 columns of its seed (one column more is swept, to spare).
    const int reach = std::max(rRadius, 0);
    for (const VoxelBox& o : rObstacles) {
        const int x0 = std::max(o.minX - reach, 0), x1 = std::min(o.maxX + reach, w - 1);
        const int z0 = std::max(o.minZ - reach, 0), z1 = std::min(o.maxZ + reach, h - 1);
        if (x0 > x1 || z0 > z1) continue;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const rcCompactCell& c = rField.cells[x + z * w];
                for (int i = static_cast<int>(c.index), n = static_cast<int>(c.index + c.count); i < n; ++i) {
                    if (rField.areas[i] == RC_NULL_AREA) {
                        dist[i] = 0;
                        continue;
                    }
                    const rcCompactSpan& s = rField.spans[i];
                    int open = 0;
                    for (int dir = 0; dir < 4; ++dir)
                        if (rcGetCon(s, dir) != RC_NOT_CONNECTED &&
                            rField.areas[SpanIndex(rField, x, z, s, dir)] != RC_NULL_AREA)
                            ++open;
                    if (open != 4) dist[i] = 0;
                }
            }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const rcCompactCell& c = rField.cells[x + z * w];
                for (int i = static_cast<int>(c.index), n = static_cast<int>(c.index + c.count); i < n; ++i) {
                    Relax(rField, x, z, i, 0, 3, dist);  // (-1, 0), then (-1, -1)
                    Relax(rField, x, z, i, 3, 2, dist);  // (0, -1), then (1, -1)
                }
            }
        for (int z = z1; z >= z0; --z)
            for (int x = x1; x >= x0; --x) {
                const rcCompactCell& c = rField.cells[x + z * w];
                for (int i = static_cast<int>(c.index), n = static_cast<int>(c.index + c.count); i < n; ++i) {
                    Relax(rField, x, z, i, 2, 1, dist);  // (1, 0), then (1, 1)
                    Relax(rField, x, z, i, 1, 0, dist);  // (0, 1), then (-1, 1)
                }
            }
    }
    const unsigned char limit = static_cast<unsigned char>(rRadius * 2);
    for (int i = 0; i < rField.spanCount; ++i)
        if (rFloorsEroded[i] == RC_NULL_AREA || dist[i] < limit) rField.areas[i] = RC_NULL_AREA;
}

}  // namespace engine
