// Each thing the renderer draws shows where it should: seen from straight above, a blob
// shadow darkens the floor, a label and a sprite mark it, particles rise, and the UI canvas
// covers the scene where its images are.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/fx/renderers.h"
#include "engine/ui/ui.h"
#include "platform/offscreen_gl.h"
#include "platform/screenshot.h"
#include "test_support.h"

namespace {

using namespace platform_test;

constexpr glm::ivec2 kSize{240, 240};

class RenderFeaturesTest : public GameTest {
protected:
    void SetUp() override {
        window = OpenOffscreen(platform::GlFlavour::Desktop33, kSize.x, kSize.y);
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<platform::Renderer>(window->Flavour());
        rt.GetInput().SetScreenSize({float(kSize.x), float(kSize.y)});
        // Ten units above the origin looking straight down; the screen's up is +z.
        Build(R"({"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0],
                  "components": [{"type": "Camera", "fieldOfView": 40}]})");
        Build(R"({"name": "Floor", "position": [0, -0.05, 0],
                  "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f0e0c0", "size": [20, 0.1, 20]}]})");
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }
    std::vector<uint8_t> Draw(bool rUi = true) {
        Frame();
        platform::RenderOptions o;
        o.drawUi = rUi;
        renderer->Render(World(), rt.GetTime(), kSize, o);
        return renderer->ReadPixels();
    }
    double CentreDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int rHalf = 20) {
        return RegionDifference(a, b, kSize, kSize.x / 2 - rHalf, kSize.y / 2 - rHalf, kSize.x / 2 + rHalf,
                                kSize.y / 2 + rHalf);
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(RenderFeaturesTest, ABlobShadowDarkensTheFloorUnderItsNode) {
    engine::Node* n = Build(R"({"name": "Caster", "components": [{"type": "BlobShadow", "radius": 0.8}]})");
    const auto with = Draw();
    n->GetComponent<engine::BlobShadow>()->SetEnabled(false);
    const auto without = Draw();
    const Rgb lit = PixelAt(without, kSize, kSize.x / 2, kSize.y / 2);
    const Rgb shaded = PixelAt(with, kSize, kSize.x / 2, kSize.y / 2);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, lit.r + lit.g + lit.b - 60);
    // Far from the node the floor is the same.
    EXPECT_LT(RegionDifference(with, without, kSize, 0, 0, 30, 30), 1.0);
}

TEST_F(RenderFeaturesTest, ALabelOnTheFloorShowsItsTextThere) {
    engine::Node* n = Build(R"({"name": "Price", "position": [0, 0.02, 0],
        "components": [{"type": "TextLabel", "text": "120", "color": "#202020", "size": 1.0}]})");
    const auto with = Draw();
    n->GetComponent<engine::TextLabel>()->text = "";
    const auto without = Draw();
    EXPECT_GT(CentreDifference(with, without, 30), 8.0);
    EXPECT_LT(RegionDifference(with, without, kSize, 0, 0, 30, 30), 1.0);
}

TEST_F(RenderFeaturesTest, ARadialFillShowsOnlyItsShareClockwiseFromTheTop) {
    Build(R"({"name": "Pad", "position": [0, 0.02, 0], "components": [{"type": "SpriteRenderer",
        "shape": "Quad", "color": "#20a040", "size": [4, 4], "fill": 0.25, "radialFill": true}]})");
    const auto pixels = Draw();
    // A quarter, clockwise from the top: the upper right is green, the upper left is floor.
    const Rgb upperRight = PixelAt(pixels, kSize, kSize.x / 2 + 30, kSize.y / 2 - 30);
    const Rgb upperLeft = PixelAt(pixels, kSize, kSize.x / 2 - 30, kSize.y / 2 - 30);
    EXPECT_GT(upperRight.g, upperRight.r + 40);
    EXPECT_GT(upperLeft.r, upperLeft.g);
}

TEST_F(RenderFeaturesTest, AHorizontalFillShowsOnlyItsShareFromTheLeft) {
    Build(R"({"name": "Bar", "position": [0, 0.02, 0], "components": [{"type": "SpriteRenderer",
        "shape": "Quad", "color": "#20a040", "size": [4, 4], "fill": 0.25, "horizontalFill": true}]})");
    const auto pixels = Draw();
    // The left quarter is green; the middle and the right are floor, top and bottom alike.
    const Rgb left = PixelAt(pixels, kSize, kSize.x / 2 - 45, kSize.y / 2 - 20);
    const Rgb lowerLeft = PixelAt(pixels, kSize, kSize.x / 2 - 45, kSize.y / 2 + 20);
    const Rgb right = PixelAt(pixels, kSize, kSize.x / 2 + 30, kSize.y / 2);
    EXPECT_GT(left.g, left.r + 40);
    EXPECT_GT(lowerLeft.g, lowerLeft.r + 40);
    EXPECT_GT(right.r, right.g);
}

TEST_F(RenderFeaturesTest, AnIconSpriteDrawsItsGlyph) {
    engine::Node* n =
        Build(R"({"name": "Idea", "position": [0, 0.5, 0], "components": [{"type": "SpriteRenderer",
        "shape": "Icon", "icon": "coffee", "color": "#402010", "size": [2, 2], "billboard": true}]})");
    const auto with = Draw();
    n->SetActive(false);
    const auto without = Draw();
    EXPECT_GT(CentreDifference(with, without, 40), 10.0);
}

TEST_F(RenderFeaturesTest, ParticlesRiseFromTheirEffectWhilePlaying) {
    engine::Node* n = Build(R"({"name": "Burst", "components": [{"type": "ParticleEffect", "color": "#ff3030",
        "duration": 2, "loop": true, "count": 40, "speed": 1.0, "particleSize": 0.3}]})");
    const auto idle = Draw();
    n->GetComponent<engine::ParticleEffect>()->Play();
    Run(0.5);
    const auto playing = Draw();
    platform_test::SaveForLooking("particles.png", kSize, playing);
    const int half = kSize.x / 2;
    EXPECT_GT(ChangedPixels(idle, playing, kSize, half - 60, half - 60, half + 60, half + 60), 200);
    n->GetComponent<engine::ParticleEffect>()->Stop();
    EXPECT_EQ(ChangedPixels(idle, Draw(), kSize, 0, 0, kSize.x, kSize.y), 0);
}

TEST_F(RenderFeaturesTest, ALazingCharacterShowsZzzAboveItsHead) {
    engine::Node* n = Build(R"({"name": "Clerk", "components": [{"type": "Animator", "rig": "Clerk"},
        {"type": "MeshRenderer", "mesh": "Capsule", "color": "#6080ff", "size": [0.5, 1.6, 0.5], "offset": [0, 0.8, 0]}]})");
    const auto awake = Draw();
    n->GetComponent<engine::Animator>()->SetBool("Laze", true);
    Run(1.5);
    const auto lazing = Draw();
    platform_test::SaveForLooking("lazing.png", kSize, lazing);
    // The "z"s float up and to the right of the head, on the screen's right half.
    EXPECT_GT(ChangedPixels(awake, lazing, kSize, kSize.x / 2 + 5, 0, kSize.x, kSize.y / 2), 40);
}

TEST_F(RenderFeaturesTest, TheUiCanvasIsDrawnOverTheScene) {
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Panel", "components": [
            {"type": "RectTransform", "sizeDelta": [600, 600]},
            {"type": "Image", "shape": "RoundedRect", "cornerRadius": 60, "color": "#3070e0"}]},
        {"name": "Title", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [800, 200]},
            {"type": "Text", "text": "Innkeep", "fontSize": 120, "color": "#ffffff"}]}]})");
    const auto withUi = Draw(true);
    const auto sceneOnly = Draw(false);
    platform_test::SaveForLooking("ui.png", kSize, withUi);
    const Rgb panel = PixelAt(withUi, kSize, kSize.x / 2, kSize.y / 2);
    EXPECT_GT(panel.b, panel.r + 80);  // the blue panel covers the floor in the middle
    EXPECT_GT(CentreDifference(withUi, sceneOnly, 30), 40.0);
    // The title sits above the panel (100 pixels above the middle at this screen's scale).
    EXPECT_GT(ChangedPixels(withUi, sceneOnly, kSize, 60, 5, 180, 38), 150);
    // Away from both the scene shows through unchanged.
    EXPECT_LT(RegionDifference(withUi, sceneOnly, kSize, 0, 200, 30, 240), 1.0);
}

TEST_F(RenderFeaturesTest, TheUiScalesToAFrameLargerThanItsScreen) {
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Corner", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [540, 540]},
            {"type": "Image", "color": "#3070e0"}]},
        {"name": "Masked", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [540, 540]},
            {"type": "RectMask2D"}], "children": [
            {"name": "Inside", "components": [
                {"type": "RectTransform", "sizeDelta": [2000, 2000]},
                {"type": "Image", "color": "#e03030"}]}]}]})");
    Frame();
    const glm::ivec2 big = kSize * 2;  // the input's screen stays kSize
    renderer->Render(World(), rt.GetTime(), big);
    const auto pixels = renderer->ReadPixels();
    platform_test::SaveForLooking("ui_scaled.png", big, pixels);
    // The top-right image still fills the same share of the frame (its 540 units are 90 of
    // the 240 pixels wide screen, so 180 of the 480 drawn).
    const Rgb in = PixelAt(pixels, big, big.x - 170, 170), out = PixelAt(pixels, big, big.x - 195, 195);
    EXPECT_GT(in.b, in.r + 80);
    EXPECT_LT(out.b, out.r);
    // The mask clips at the same share too: red up to 180 pixels from the bottom-left only.
    const Rgb clipped = PixelAt(pixels, big, 170, big.y - 170),
              beyond = PixelAt(pixels, big, 195, big.y - 195);
    EXPECT_GT(clipped.r, clipped.g + 80);
    EXPECT_LT(beyond.r, beyond.g + 40);
}

}  // namespace
