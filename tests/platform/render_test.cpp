// The renderer, drawing offscreen through Mesa: the hotel and a showcase lobby come out as
// real pictures, instancing keeps draw calls flat, and screenshots round-trip as PNG.
#include <gtest/gtest.h>

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <epoxy/gl.h>

#include "engine/fx/renderers.h"
#include "platform/mesh_pass.h"
#include "platform/offscreen_gl.h"
#include "platform/screenshot.h"
#include "test_support.h"

namespace {

using namespace platform_test;

class RenderTest : public GameTest {
protected:
    void SetUp() override {
        window = OpenOffscreen();
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<platform::Renderer>(window->Flavour());
        loop.AddAfterFixedStep([this] { renderer->RecordFixedStep(World()); });
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }
    std::vector<uint8_t> Draw(glm::ivec2 rSize = {270, 480}, bool rUi = true) {
        rt.GetInput().SetScreenSize({float(rSize.x), float(rSize.y)});
        platform::RenderOptions o;
        o.drawUi = rUi;
        renderer->Render(World(), rt.GetTime(), rSize, o);
        return renderer->ReadPixels();
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(RenderTest, TheHotelComesOutAsAPictureNotAFlatColour) {
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size{270, 480};
    const auto pixels = Draw(size);
    ASSERT_EQ(pixels.size(), size_t(size.x) * size.y * 4);
    const auto path = ShotPath("hotel.png");
    ASSERT_TRUE(platform::SavePng(path.string(), size, pixels));
    EXPECT_FALSE(platform::SavePng("/dev/full", size, pixels));  // a full disk is no saved picture
    EXPECT_GT(DistinctColours(pixels), 200u) << "see " << path;
    EXPECT_GT(LumaVariance(pixels), 60.0) << "see " << path;
}

TEST_F(RenderTest, ASubmittedFrameIsWaitedForUntilItsPixelsAreDrawn) {
    EXPECT_FALSE(renderer->WaitDrawn(0)) << "no time to wait: not known to be drawn";
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size{270, 480};
    rt.GetInput().SetScreenSize({float(size.x), float(size.y)});
    renderer->Prepare(World(), rt.GetTime(), size);
    renderer->Submit();
    ASSERT_TRUE(renderer->WaitDrawn(30.0));
    EXPECT_GT(DistinctColours(renderer->ReadPixels()), 200u);
}

TEST_F(RenderTest, TheHotelsUiIsDrawnOverTheScene) {
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size{270, 480};
    const auto withUi = Draw(size, true);
    const auto sceneOnly = Draw(size, false);
    platform::SavePng(ShotPath("hotel_scene_only.png").string(), size, sceneOnly);
    // The begin panel's bars and buttons cover a good part of the frame.
    EXPECT_GT(ChangedPixels(withUi, sceneOnly, size, 0, 0, size.x, size.y), size.x * size.y / 20);
    // Without the canvas the scene is still a picture of its own.
    EXPECT_GT(DistinctColours(sceneOnly), 100u);
}

TEST_F(RenderTest, TheVignetteDarkensTheScenesCornersButNotItsMiddleNorTheUi) {
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size{270, 480};
    platform::Lighting& light = renderer->GetLighting();
    const engine::Vec4 vignette = light.vignette;
    ASSERT_GT(vignette.w, 0.0f);
    Draw(size, true);  // the first frame makes what later ones keep
    const auto framed = Draw(size, false);
    const auto framedUi = Draw(size, true);
    light.vignette.w = 0;
    const auto plain = Draw(size, false);
    const auto plainUi = Draw(size, true);
    SaveForLooking("vignette.png", size, framedUi);

    // Toward the vignette's dark warm colour in every channel, at each corner.
    const glm::ivec2 corners[] = {{0, 0}, {size.x - 1, 0}, {0, size.y - 1}, {size.x - 1, size.y - 1}};
    for (glm::ivec2 c : corners) {
        const Rgb f = PixelAt(framed, size, c.x, c.y), p = PixelAt(plain, size, c.x, c.y);
        EXPECT_LE(f.r, p.r - 4) << "corner " << c.x << ", " << c.y;
        EXPECT_LE(f.g, p.g - 4) << "corner " << c.x << ", " << c.y;
        EXPECT_LE(f.b, p.b - 4) << "corner " << c.x << ", " << c.y;
    }
    // The middle of the frame, out to the ellipse where the darkening begins, is untouched.
    EXPECT_EQ(ChangedPixels(framed, plain, size, size.x / 4, size.y * 3 / 20, size.x * 3 / 4, size.y * 17 / 20, 0), 0);
    EXPECT_EQ(ChangedPixels(framed, plain, size, size.x / 8, size.y * 2 / 5, size.x * 7 / 8, size.y * 3 / 5, 0), 0);
    EXPECT_EQ(ChangedPixels(framed, plain, size, size.x * 2 / 5, size.y / 20, size.x * 3 / 5, size.y * 19 / 20, 0), 0);
    // The UI goes on after it: the settings button in the top-left corner is the same either way.
    EXPECT_EQ(ChangedPixels(framedUi, plainUi, size, 24, 26, 30, 32, 0), 0);
    EXPECT_GT(ChangedPixels(framedUi, framed, size, 24, 26, 30, 32), 0) << "the button is not there";
}

TEST_F(RenderTest, TheBackdropIsLeftOutOnlyWhereTheGroundFillsTheFrame) {
    // The hotel seen from its camera stands on ground that fills the frame: the backdrop
    // behind it would not show, and the picture is the one drawn with it.
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size{270, 480};
    const auto hotel = Draw(size, false);
    ASSERT_TRUE(renderer->Stats().groundFillsFrame) << "the hotel's ground should fill the frame";
    EXPECT_EQ(ChangedPixels(Draw(size, false), hotel, size, 0, 0, size.x, size.y, 0), 0);
    // Seen toward the horizon the sky shows: the backdrop is drawn.
    engine::Node* cam = World().FindAll<engine::Camera>().front()->GetNode();
    cam->SetRotation(engine::LookRotation(engine::Vec3(0, 0, 1)));
    Draw(size, false);
    EXPECT_FALSE(renderer->Stats().groundFillsFrame);
}

TEST_F(RenderTest, AFrameDrawnStraightIntoTheWindowIsTheFrameDrawnOffscreen) {
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size = window->DrawableSize();
    rt.GetInput().SetScreenSize(engine::Vec2(size));
    platform::RenderOptions o;
    renderer->Render(World(), rt.GetTime(), size, o);  // the first frame makes what later ones keep
    renderer->Render(World(), rt.GetTime(), size, o);
    const auto offscreen = renderer->ReadPixels();
    o.intoWindow = true;
    renderer->Render(World(), rt.GetTime(), size, o);
    const auto inWindow = renderer->ReadPixels();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SaveForLooking("into_window.png", size, inWindow);
    ASSERT_EQ(inWindow.size(), offscreen.size());
    EXPECT_GT(DistinctColours(inWindow), 200u);
    // The same picture, the UI over it included; the window's depth buffer need not be of the
    // offscreen one's format, which may move a few pixels where a quad on the floor meets what
    // stands on it.
    EXPECT_LE(ChangedPixels(inWindow, offscreen, size, 0, 0, size.x, size.y, 0), size.x * size.y / 1000);
}

TEST_F(RenderTest, TheShowcaseShowsItsObjectsWhereTheCameraSeesThem) {
    LoadShowcase(rt);
    Run(0.3);
    const glm::ivec2 size{270, 480};
    const auto pixels = Draw(size);
    platform::SavePng(ShotPath("showcase.png").string(), size, pixels);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(DistinctColours(pixels), 500u);
    // The floor fills the middle of the frame, warm and light; the sky shows at the very top.
    const Rgb floor = PixelAt(pixels, size, 20, 300);
    EXPECT_GT(floor.r, floor.b + 30);
    const Rgb sky = PixelAt(pixels, size, 135, 2);
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(RenderTest, InstancesOfAPrimitiveAreDrawnInBatchesAndThoseOutOfViewNotAtAll) {
    LoadShowcase(rt);
    Frame();
    Draw();
    const int calls = renderer->Stats().drawCalls;
    const size_t instances = renderer->Stats().meshInstances;
    EXPECT_LE(calls, 20);
    auto crate = [&](int rI, engine::Vec3 rAt) {
        engine::Node* n = World().CreateNode("Crate" + std::to_string(rI));
        n->SetPosition(rAt);
        n->AddComponent<engine::MeshRenderer>()->size = {0.1f, 0.1f, 0.1f};
    };
    // 300 crates in view: three batches at most, whatever was drawn before.
    for (int i = 0; i < 300; ++i) crate(i, {float(i % 20) * 0.15f - 1.5f, 0.0f, float(i / 20) * 0.15f - 1.0f});
    // Far behind the camera and far to the side: not drawn.
    crate(300, {0.0f, 0.0f, -500.0f});
    crate(301, {400.0f, 0.0f, 0.0f});
    Frame();
    Draw();
    EXPECT_EQ(renderer->Stats().meshInstances, instances + 300);
    EXPECT_LE(renderer->Stats().drawCalls, calls + (300 + platform::MeshPass::kBatch - 1) / platform::MeshPass::kBatch);
}

TEST_F(RenderTest, AScreenshotIsAPngOfTheFrame) {
    LoadShowcase(rt);
    Frame();
    const glm::ivec2 size{200, 300};
    const auto pixels = Draw(size);
    const auto path = ShotPath("roundtrip.png");
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, size.x);
    EXPECT_EQ(h, size.y);
    // Same picture, top row first.
    EXPECT_EQ(0, std::memcmp(data, pixels.data(), pixels.size()));
    stbi_image_free(data);
}

TEST(RenderEsTest, TheShadersCompileAsGlslEs300) {
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    auto window = OpenOffscreen(platform::GlFlavour::Es30);
    ASSERT_NE(window, nullptr);
    platform::Renderer renderer(window->Flavour());
    LoadShowcase(rt);
    engine::Loop loop(rt);
    loop.Frame(1.0f / 120.0f);
    renderer.Render(rt.GetWorld(), rt.GetTime(), {180, 320});
    const auto pixels = renderer.ReadPixels();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(DistinctColours(pixels), 200u);
}

}  // namespace

namespace {

TEST_F(RenderTest, AModelImageDrawsItsMeshesInItsRectangleClippedByTheMaskAbove) {
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [800, 400]},
            {"type": "RectMask2D"}], "children": [
            {"name": "Shown", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [-200, 0], "sizeDelta": [300, 300]},
                {"type": "ModelImage", "model": "Model", "pitch": 0, "yaw": 0}], "children": [
                {"name": "Model", "components": [
                    {"type": "MeshRenderer", "mesh": "Box", "color": "#ff0000", "size": [1.2, 1.2, 1.2], "offset": [0, 1, 0]}]}]},
            {"name": "Hidden", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [470, 0], "sizeDelta": [120, 120]},
                {"type": "ModelImage", "model": "Model"}], "children": [
                {"name": "Model", "components": [
                    {"type": "MeshRenderer", "mesh": "Box", "color": "#00ff00", "size": [1.2, 1.2, 1.2], "offset": [0, 1, 0]}]}]}]}]})");
    Run(0.1);
    const glm::ivec2 size{270, 480};
    const auto pixels = Draw(size);
    SaveForLooking("model_image.png", size, pixels);
    // The canvas is a quarter of its reference size here: the shown tile is centred 50 pixels
    // left of the middle, 75 pixels wide.
    const Rgb centre = PixelAt(pixels, size, 135 - 50, 240);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 80);
    // Nothing of the red box spills out of its tile, and the tile beside the mask (on screen, but
    // outside the panel) shows nothing.
    int red = 0, green = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const Rgb p = PixelAt(pixels, size, x, y);
            const bool inTile = std::abs(x - 85) <= 38 && std::abs(y - 240) <= 38;
            if (p.r > 150 && p.g < 80 && p.b < 80 && !inTile) ++red;
            if (p.g > 150 && p.r < 80 && p.b < 80) ++green;
        }
    EXPECT_EQ(red, 0);
    EXPECT_EQ(green, 0);
}

}  // namespace

// A frame that takes too long may draw its scene smaller (RenderOptions::sceneScale): the
// scene is then the same picture, only softer, stretched over the whole frame with its corners
// darkened as before, and the UI goes over it at the full size, sharp and as translucent as
// ever (a panel's see-through parts show the scene under them).
TEST_F(RenderTest, ASceneDrawnSmallerIsStretchedUnderTheUiAtTheFullSize) {
    rt.Scenes().LoadNow(World(), 1);
    Run(0.5);
    const glm::ivec2 size{270, 480};
    rt.GetInput().SetScreenSize({float(size.x), float(size.y)});
    auto draw = [&](float rScale, bool rUi) {
        platform::RenderOptions o;
        o.drawUi = rUi;
        o.sceneScale = rScale;
        renderer->Render(World(), rt.GetTime(), size, o);
        return renderer->ReadPixels();
    };
    draw(1.0f, true);  // the first frame makes what later ones keep
    const auto whole = draw(1.0f, false), wholeUi = draw(1.0f, true);
    const auto half = draw(0.5f, false), halfUi = draw(0.5f, true);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SaveForLooking("scene_half.png", size, halfUi);
    ASSERT_EQ(half.size(), whole.size()) << "the frame keeps its size";

    // The same picture: every pixel close to the sharp one's, on average within a few levels,
    // and yet a softer one: the edges, a tenth of the frame or so, come out otherwise.
    double diff = 0;
    for (size_t i = 0; i < whole.size(); ++i) diff += std::abs(int(whole[i]) - int(half[i]));
    diff /= whole.size();
    EXPECT_LT(diff, 6.0);
    EXPECT_GT(ChangedPixels(whole, half, size, 0, 0, size.x, size.y, 8), size.x * size.y / 50);
    // The corners are darkened as much.
    for (glm::ivec2 c : {glm::ivec2{2, 2}, glm::ivec2{size.x - 3, size.y - 3}}) {
        const Rgb w = PixelAt(whole, size, c.x, c.y), h = PixelAt(half, size, c.x, c.y);
        EXPECT_NEAR(w.r, h.r, 6) << "corner " << c.x << ", " << c.y;
        EXPECT_NEAR(w.g, h.g, 6) << "corner " << c.x << ", " << c.y;
    }
    // The UI at the full size: the settings button in the top-left corner, opaque, is drawn
    // to the pixel as over the sharp scene.
    EXPECT_EQ(ChangedPixels(wholeUi, halfUi, size, 24, 26, 30, 32, 0), 0);
    EXPECT_GT(ChangedPixels(halfUi, half, size, 24, 26, 30, 32), 0) << "the button is not there";
    // Translucent: the UI changes the frame about as much as over the sharp scene, and no more
    // (drawn opaque, its see-through panels would cover the scene).
    const int uiWhole = ChangedPixels(wholeUi, whole, size, 0, 0, size.x, size.y, 2);
    const int uiHalf = ChangedPixels(halfUi, half, size, 0, 0, size.x, size.y, 2);
    EXPECT_NEAR(uiHalf, uiWhole, uiWhole / 20);
}
