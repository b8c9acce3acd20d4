// The effect templates as a player sees them: a balloon burst throws shards of several colours
// around the point it plays at, and a rainbow draws its seven bands as an arch above it.
#include <gtest/gtest.h>

#include <set>

#include "engine/fx/renderers.h"
#include "game/effects/effect_manager.h"
#include "platform/offscreen_gl.h"
#include "test_support.h"

namespace {

using namespace platform_test;

constexpr glm::ivec2 kSize{360, 360};

class EffectsRenderTest : public GameTest {
protected:
    void SetUp() override {
        window = OpenOffscreen(platform::GlFlavour::Desktop33, kSize.x, kSize.y);
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<platform::Renderer>(window->Flavour());
        rt.GetInput().SetScreenSize({float(kSize.x), float(kSize.y)});
        // Behind and above, looking a little down, as the hotel's camera does.
        Build(R"({"name": "Camera", "position": [0, 6, -14], "rotation": [18, 0, 0],
                  "components": [{"type": "Camera", "fieldOfView": 40}]})");
        Build(R"({"name": "Floor", "position": [0, -0.05, 0],
                  "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f0e0c0", "size": [30, 0.1, 30]}]})");
        engine::Node* node = Build(R"({ "name": "Effects", "components": [ { "type": "EffectManager",
            "particleEffectLifetime": 3,
            "particleEffectPrefabs": ["Prefabs/BalloonExplode", "Prefabs/WinRainbow"] } ] })");
        Frame();
        fx = node->GetComponent<EffectManager>();
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }
    std::vector<uint8_t> Draw() {
        Frame();
        renderer->Render(World(), rt.GetTime(), kSize);
        return renderer->ReadPixels();
    }
    /// Saturated colours among the changed pixels, by hue sixth.
    static std::set<int> HuesChanged(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        std::set<int> hues;
        for (int y = 0; y < kSize.y; ++y)
            for (int x = 0; x < kSize.x; ++x) {
                const Rgb p = PixelAt(b, kSize, x, y), q = PixelAt(a, kSize, x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 90) continue;
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                if (hi - lo < 90) continue;
                float h;
                if (hi == p.r)
                    h = std::fmod(float(p.g - p.b) / (hi - lo) + 6.0f, 6.0f);
                else if (hi == p.g)
                    h = float(p.b - p.r) / (hi - lo) + 2.0f;
                else
                    h = float(p.r - p.g) / (hi - lo) + 4.0f;
                hues.insert(int(h) % 6);
            }
        return hues;
    }

    EffectManager* fx = nullptr;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(EffectsRenderTest, ABalloonBurstScattersShardsOfSeveralColours) {
    const auto before = Draw();
    fx->PlayEffectByPool(EffectType::BalloonExplode, {0, 1, 0}, engine::Quat(1, 0, 0, 0));
    Run(0.3);
    const auto during = Draw();
    SaveForLooking("balloon-burst.png", kSize, during);
    EXPECT_GE(HuesChanged(before, during).size(), 3u);
    Run(3.2);  // back in its pool: nothing of it shows
    EXPECT_EQ(ChangedPixels(before, Draw(), kSize, 0, 0, kSize.x, kSize.y), 0);
}

TEST_F(EffectsRenderTest, ARainbowArchesOverThePlaceItPlaysAt) {
    const auto before = Draw();
    fx->PlayEffectByPool(EffectType::WinRainbow, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
    Run(1.0);
    const auto during = Draw();
    SaveForLooking("win-rainbow.png", kSize, during);
    EXPECT_GE(HuesChanged(before, during).size(), 5u);
    // The arch's top stands well above the place the rainbow plays at (the screen's centre).
    EXPECT_GT(ChangedPixels(before, during, kSize, kSize.x / 2 - 20, 0, kSize.x / 2 + 20, kSize.y / 2 - 40),
              100);
}

}  // namespace
