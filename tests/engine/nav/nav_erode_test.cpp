// Eroding round the obstacles only gives, voxel for voxel, what Recast's erosion of the whole
// field gives: on floors with gaps and a raised deck over part of them, with boxes, turned
// boxes and round pieces anywhere (across a floor's edge, touching each other, off the floor),
// for several walker radii.
#include <Recast.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/nav/nav_erode.h"

namespace {

struct FieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
using Field = std::unique_ptr<rcCompactHeightfield, FieldDeleter>;

/// Floors as rectangles (x0, z0, x1, z1 at height y) in a 12 × 9 m field of 0.2 m voxels.
struct Rect {
    float x0, z0, x1, z1, y;
};

Field BuildFloors(const std::vector<Rect>& rFloors) {
    std::vector<float> verts;
    std::vector<int> tris;
    for (const Rect& r : rFloors) {
        const int base = static_cast<int>(verts.size() / 3);
        verts.insert(verts.end(), {r.x0, r.y, r.z0, r.x0, r.y, r.z1, r.x1, r.y, r.z1, r.x1, r.y, r.z0});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    const float bmin[3] = {-1, -1, -1}, bmax[3] = {13, 6, 10};
    int w = 0, h = 0;
    rcCalcGridSize(bmin, bmax, 0.2f, &w, &h);
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FieldDeleter> hf(rcAllocHeightfield());
    Field field(rcAllocCompactHeightfield());
    std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    EXPECT_TRUE(rcCreateHeightfield(&ctx, *hf, w, h, bmin, bmax, 0.2f, 0.1f));
    EXPECT_TRUE(rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                                     areas.data(), static_cast<int>(tris.size() / 3), *hf, 3));
    EXPECT_TRUE(rcBuildCompactHeightfield(&ctx, 18, 3, *hf, *field));
    return field;
}

/// Footprints at floor height 0: boxes (turned or not) and twelve-sided round pieces.
std::vector<std::vector<float>> Obstacles(std::mt19937& rRandom, int rCount) {
    std::uniform_real_distribution<float> x(-1.5f, 13.5f), z(-1.5f, 10.5f), size(0.05f, 3.0f),
        turn(0, 6.2831853f);
    std::vector<std::vector<float>> out;
    for (int k = 0; k < rCount; ++k) {
        const float cx = x(rRandom), cz = z(rRandom), hx = size(rRandom) / 2, hz = size(rRandom) / 2;
        std::vector<float> poly;
        if (k % 3 == 2) {
            for (int i = 0; i < 12; ++i) {
                const float a = -static_cast<float>(i) * 6.2831853f / 12.0f;
                poly.insert(poly.end(), {cx + std::cos(a) * hx, 0, cz + std::sin(a) * hx});
            }
        } else {
            const float a = k % 3 == 1 ? turn(rRandom) : 0.0f, c = std::cos(a), s = std::sin(a);
            for (auto [u, v] : {std::pair{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}})
                poly.insert(poly.end(), {cx + u * c - v * s, 0, cz + u * s + v * c});
        }
        out.push_back(poly);
    }
    return out;
}

void Mark(rcCompactHeightfield& rField, const std::vector<std::vector<float>>& rObstacles) {
    rcContext ctx(false);
    for (const auto& poly : rObstacles)
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), -1.0f, 1.8f, RC_NULL_AREA,
                             rField);
}

TEST(NavErodeTest, ErodingRoundTheObstaclesMatchesErodingTheWholeField) {
    const std::vector<std::vector<Rect>> floorSets = {
        {{0, 0, 12, 9, 0}},
        // Two rooms with a gap between them, one joined by a strip, and a deck 3 m up over a corner.
        {{0, 0, 5, 9, 0}, {5.6f, 0, 12, 4, 0}, {5.6f, 5, 12, 9, 0}, {5, 6, 5.6f, 7, 0}, {8, 2, 12, 7, 3}},
    };
    int eroded = 0;
    for (size_t f = 0; f < floorSets.size(); ++f)
        for (int radius : {0, 1, 2, 3})
            for (int trial = 0; trial < 6; ++trial) {
                SCOPED_TRACE(testing::Message()
                             << "floors " << f << ", radius " << radius << ", trial " << trial);
                std::mt19937 random(static_cast<unsigned>(1000 * f + 10 * radius + trial));
                const auto obstacles = Obstacles(random, 2 + trial * 5);

                Field expected = BuildFloors(floorSets[f]);
                Mark(*expected, obstacles);
                rcContext ctx(false);
                ASSERT_TRUE(rcErodeWalkableArea(&ctx, radius, *expected));

                Field edges = BuildFloors(floorSets[f]);
                ASSERT_TRUE(rcErodeWalkableArea(&ctx, radius, *edges));
                const std::vector<unsigned char> floorsEroded(edges->areas, edges->areas + edges->spanCount);
                Field field = BuildFloors(floorSets[f]);
                ASSERT_EQ(field->spanCount, expected->spanCount);
                Mark(*field, obstacles);
                std::vector<engine::VoxelBox> boxes;
                for (const auto& poly : obstacles) boxes.push_back(engine::FootprintBox(*field, poly));
                engine::ErosionScratch scratch;
                engine::ErodeAroundObstacles(*field, floorsEroded, boxes, radius, scratch);

                int differ = 0;
                for (int i = 0; i < field->spanCount; ++i) {
                    differ += field->areas[i] != expected->areas[i];
                    eroded += field->areas[i] == RC_NULL_AREA;
                }
                EXPECT_EQ(differ, 0) << "of " << field->spanCount << " spans";
            }
    EXPECT_GT(eroded, 0);
}

}  // namespace
