// The erosion of the walkable voxels round the obstacles only (see nav_erode.h).
//
// The distance of a voxel to the nearest seed is found as Recast finds it: two sweeps of the
// field, the first from the low corner (steps of 2 along an axis, 3 across a corner), the
// second from the high corner, and a voxel nearer than twice the radius is eroded. A distance
// below twice the radius comes from a seed at most radius - 1 columns away along a walk the
// sweeps follow, so sweeping only the columns that far round the obstacles' seeds finds every
// such distance exactly (the columns beyond hold no walk that short).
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
inline void Relax(const rcCompactHeightfield& rField, int rX, int rZ, int rI, int rDir, int rTurn,
                  unsigned char* rDistance) {
    const rcCompactSpan& s = rField.spans[rI];
    if (rcGetCon(s, rDir) == RC_NOT_CONNECTED) return;
    const int ax = rX + rcGetDirOffsetX(rDir);
    const int az = rZ + rcGetDirOffsetY(rDir);
    const int ai = SpanIndex(rField, rX, rZ, s, rDir);
    rDistance[rI] =
        static_cast<unsigned char>(std::min<int>(rDistance[rI], std::min(rDistance[ai] + 2, 255)));
    const rcCompactSpan& as = rField.spans[ai];
    if (rcGetCon(as, rTurn) == RC_NOT_CONNECTED) return;
    const int aai = SpanIndex(rField, ax, az, as, rTurn);
    rDistance[rI] =
        static_cast<unsigned char>(std::min<int>(rDistance[rI], std::min(rDistance[aai] + 3, 255)));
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
                          const std::vector<VoxelBox>& rObstacles, int rRadius, ErosionScratch& rScratch) {
    const int w = rField.width;
    const int h = rField.height;
    rScratch.distance.assign(static_cast<size_t>(rField.spanCount), 0xff);
    rScratch.swept.assign(static_cast<size_t>(w) * h, 0);
    rScratch.rows.assign(static_cast<size_t>(h), {w, -1});
    unsigned char* dist = rScratch.distance.data();
    unsigned char* swept = rScratch.swept.data();
    // The columns swept: each obstacle's box (which holds the seeds beside the obstacle as
    // well) and as far round it as a distance below twice the radius reaches, radius - 1
    // columns (one more is swept, to spare). Each box is swept once however many overlap it.
    const int reach = std::max(rRadius, 0);
    int zLo = h, zHi = -1;
    for (const VoxelBox& o : rObstacles) {
        const int x0 = std::max(o.minX - reach, 0), x1 = std::min(o.maxX + reach, w - 1);
        const int z0 = std::max(o.minZ - reach, 0), z1 = std::min(o.maxZ + reach, h - 1);
        if (x0 > x1 || z0 > z1) continue;
        for (int z = z0; z <= z1; ++z) {
            std::fill(swept + x0 + z * w, swept + x1 + 1 + z * w, 1);
            rScratch.rows[z] = {std::min(rScratch.rows[z].first, x0), std::max(rScratch.rows[z].second, x1)};
        }
        zLo = std::min(zLo, z0);
        zHi = std::max(zHi, z1);
    }
    // The seeds: blocked spans, and open ones beside a blocked or missing one.
    for (int z = zLo; z <= zHi; ++z)
        for (int x = rScratch.rows[z].first; x <= rScratch.rows[z].second; ++x) {
            if (!swept[x + z * w]) continue;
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
    // The two sweeps; a seed is as near as can be and is passed over.
    for (int z = zLo; z <= zHi; ++z)
        for (int x = rScratch.rows[z].first; x <= rScratch.rows[z].second; ++x) {
            if (!swept[x + z * w]) continue;
            const rcCompactCell& c = rField.cells[x + z * w];
            for (int i = static_cast<int>(c.index), n = static_cast<int>(c.index + c.count); i < n; ++i) {
                if (dist[i] == 0) continue;
                Relax(rField, x, z, i, 0, 3, dist);  // (-1, 0), then (-1, -1)
                Relax(rField, x, z, i, 3, 2, dist);  // (0, -1), then (1, -1)
            }
        }
    for (int z = zHi; z >= zLo; --z)
        for (int x = rScratch.rows[z].second; x >= rScratch.rows[z].first; --x) {
            if (!swept[x + z * w]) continue;
            const rcCompactCell& c = rField.cells[x + z * w];
            for (int i = static_cast<int>(c.index), n = static_cast<int>(c.index + c.count); i < n; ++i) {
                if (dist[i] == 0) continue;
                Relax(rField, x, z, i, 2, 1, dist);  // (1, 0), then (1, 1)
                Relax(rField, x, z, i, 1, 0, dist);  // (0, 1), then (-1, 1)
            }
        }
    const unsigned char limit = static_cast<unsigned char>(rRadius * 2);
    for (int i = 0; i < rField.spanCount; ++i)
        if (rFloorsEroded[i] == RC_NULL_AREA || dist[i] < limit) rField.areas[i] = RC_NULL_AREA;
}

}  // namespace engine
