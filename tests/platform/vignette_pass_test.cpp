// The vignette's ring: it reaches the frame's edge all round and leaves out only the middle,
// where the darkening would not change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vignette_pass.h"

namespace {

/// Whether p lies inside the polygon of the ring's inner points (crossings of a ray to +x).
bool InsideInner(const std::vector<engine::Vec2>& rRing, engine::Vec2 p) {
    bool inside = false;
    for (size_t i = 0; i + 2 < rRing.size(); i += 2) {
        const engine::Vec2 a = rRing[i], b = rRing[i + 2];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside;
}

TEST(VignetteRingTest, RunsFromWhereTheDarkeningShowsToTheFramesEdgeAndLeavesOutOnlyTheMiddle) {
    const float halfLevel = 0.5f / 255.0f;
    for (float strength : {0.05f, 0.16f, 0.6f, 1.0f}) {
        SCOPED_TRACE(strength);
        const std::vector<engine::Vec2> ring = platform::VignetteRing(strength);
        ASSERT_GE(ring.size(), 10u);
        ASSERT_EQ(ring.size() % 2, 0u);
        EXPECT_EQ(ring[0], ring[ring.size() - 2]);  // once round, closed
        EXPECT_EQ(ring[1], ring.back());
        for (size_t i = 0; i < ring.size(); i += 2) {
            const engine::Vec2 inner = ring[i], outer = ring[i + 1];
            EXPECT_NEAR(std::max(std::abs(outer.x), std::abs(outer.y)), 1.0f, 1e-6f);
            EXPECT_NEAR(inner.x * outer.y - inner.y * outer.x, 0.0f, 1e-5f);  // one ray
            EXPECT_LE(glm::length(inner), glm::length(outer) + 1e-6f);  // not past the edge
            EXPECT_LE(platform::VignetteDarkening(inner, strength), halfLevel);
        }
        // The corners are darkened; nothing left out would be.
        for (engine::Vec2 c : {engine::Vec2(-1, -1), engine::Vec2(1, -1), engine::Vec2(1, 1), engine::Vec2(-1, 1)}) {
            EXPECT_FALSE(InsideInner(ring, c * 0.999f));
            EXPECT_GT(platform::VignetteDarkening(c, strength), 4 * halfLevel);
        }
        int inside = 0;
        for (float y = -0.995f; y < 1.0f; y += 0.01f)
            for (float x = -0.995f; x < 1.0f; x += 0.01f)
                if (InsideInner(ring, {x, y})) {
                    ++inside;
                    EXPECT_LE(platform::VignetteDarkening({x, y}, strength), halfLevel) << x << ", " << y;
                }
        EXPECT_GT(inside, 100 * 100);  // the middle of the frame, at least a quarter of it
    }
}

}  // namespace
