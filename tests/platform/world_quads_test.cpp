// World quads are layered the way a pad is built (frame, fill, coin, price) whatever their
// depth, camera-facing ones far to near, and shadows of a carried stack do not add up.
#include <gtest/gtest.h>

#include "engine/fx/renderers.h"
#include "platform/glyph_atlas.h"
#include "platform/offscreen_gl.h"
#include "platform/world_quads.h"
#include "test_support.h"

namespace {

using platform::QuadInstance;

TEST(MergeShadows, AStackCastsOneShadowAndNeighboursKeepTheirOwn) {
    std::vector<platform::ShadowInstance> in, out;
    for (int i = 0; i < 10; ++i) in.push_back({{1.0f, 0, 2.0f}, 0.25f, 1.0f - 0.05f * i});
    in.push_back({{1.02f, 0, 2.0f}, 0.45f, 0.6f});  // the avatar carrying it
    in.push_back({{4.0f, 0, 2.0f}, 0.4f, 1.0f});
    const auto& merged = platform::MergeShadows(in, out);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_FLOAT_EQ(merged[0].radius, 0.45f);
    EXPECT_FLOAT_EQ(merged[0].strength, 1.0f);
    EXPECT_FLOAT_EQ(merged[1].center.x, 4.0f);
}

class WorldQuadsTest : public GameTest {
protected:
    void SetUp() override {
        window = platform_test::OpenOffscreen();
        ASSERT_NE(window, nullptr);
        atlas = std::make_unique<platform::GlyphAtlas>("", "", "");
    }
    void TearDown() override {
        atlas.reset();
        window.reset();
    }
    engine::SpriteRenderer* Sprite(engine::Vec3 rAt, int rOrder, float rRed, bool rBillboard = false) {
        engine::Node* n = World().CreateNode("Sprite");
        n->SetPosition(rAt);
        auto* s = n->AddComponent<engine::SpriteRenderer>();
        s->order = rOrder;
        s->color = {rRed, 0, 0, 1};
        s->billboard = rBillboard;
        list.sprites.push_back({s, n->LocalToWorld()});
        return s;
    }
    std::vector<float> RedsInDrawOrder() {
        platform::WorldView view;  // at the origin looking along +z
        view.position = {0, 10, -10};
        std::vector<QuadInstance> out;
        quads.Build(list, view, 0.0, *atlas, out);
        std::vector<float> reds;
        for (auto& q : out) reds.push_back(q.color.x);
        return reds;
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlyphAtlas> atlas;
    platform::SceneDrawList list;
    platform::WorldQuads quads;
};

TEST_F(WorldQuadsTest, FlatSpritesAtOneHeightGoByOrderNotByDepth) {
    Sprite({0, 0.02f, 0.35f}, 2, 0.3f);  // the coin, further away than the frame
    Sprite({0, 0.01f, 0.0f}, 0, 0.1f);   // the frame
    Sprite({0, 0.015f, 0.0f}, 1, 0.2f);  // the fill
    Sprite({0, 1.05f, 0.0f}, -5, 0.9f);  // on a counter top: above them all
    EXPECT_EQ(RedsInDrawOrder(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
}

TEST_F(WorldQuadsTest, CameraFacingSpritesGoFarToNearAndByOrderInOneBubble) {
    Sprite({0, 2, 8}, 0, 0.5f, true);      // far
    Sprite({0, 2, 1}, 1, 0.2f, true);      // near bubble's icon
    Sprite({0, 2, 1.02f}, 0, 0.1f, true);  // near bubble, a hair further but drawn first
    EXPECT_EQ(RedsInDrawOrder(), (std::vector<float>{0.5f, 0.1f, 0.2f}));
}

}  // namespace
