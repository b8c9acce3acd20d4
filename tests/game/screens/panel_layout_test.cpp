// The begin and gaming panels lay out on the shapes of today's phones and tablets, portrait
// and a landscape window, with no two controls on top of each other and none off the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/ui/ui.h"
#include "game/core/hotel_navigation.h"
#include "game/screens/game_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"
#include "game/ui_framework/ui_framework.h"
#include "platform/offscreen_gl.h"
#include "test_support.h"

namespace {

// The name holds the node's path in the tree, because ExpectLaidOut compares paths to tell a
// control nested in another from two that collide.
struct Control {
    std::string name;
    engine::Rect rect;
};

/// The panel's controls: every button, toggle and slider, and the pills that show figures.
std::vector<Control> ControlsOf(engine::Node* rPanel, const std::vector<std::string>& rPills) {
    // Controls are gathered by component type and then by pill name, so a node can be listed twice
    // or a child before its parent. A pill name that is not found adds nothing.
    std::vector<Control> out;
    auto add = [&](engine::Node* n) {
        // A hidden control takes no space on the screen, so it may share a place with a visible
        // one.
        if (!n->ActiveInHierarchy()) return;
        if (auto* rt = n->GetComponent<engine::RectTransform>()) out.push_back({n->Path(), rt->ScreenRect()});
    };
    for (auto* b : rPanel->GetComponentsInChildren<engine::Button>()) add(b->GetNode());
    for (auto* t : rPanel->GetComponentsInChildren<engine::Toggle>()) add(t->GetNode());
    for (auto* s : rPanel->GetComponentsInChildren<engine::Slider>()) add(s->GetNode());
    for (auto& name : rPills)
        if (engine::Node* n = rPanel->Find(name)) add(n);
    return out;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a
// spanning x 0 to 100 and b 100 to 200, b.min.x < a.max.x reads 100 < 100 and fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class PanelLayoutTest : public GameTest,
                        public ::testing::WithParamInterface<std::pair<const char*, engine::Vec2>> {
protected:
    PanelLayoutTest() {
        InstallHotelNavigation(rt);  // as the game runs
    }
    void ExpectLaidOut(engine::Node* rPanel, const std::vector<std::string>& rPills, const char* rWhat) {
        const engine::Vec2 screen = rt.GetInput().ScreenSize();
        const auto controls = ControlsOf(rPanel, rPills);
        // With fewer than two controls the pair check below would pass without comparing anything.
        ASSERT_GE(controls.size(), 2u) << rWhat;
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& c = controls[i];
            // Half a pixel of slack absorbs rounding in the layout: on a 540 wide screen a right
            // edge at 540.5 passes and one at 541 fails.
            EXPECT_GE(c.rect.min.x, -0.5f) << rWhat << " " << c.name << " off the left";
            EXPECT_GE(c.rect.min.y, -0.5f) << rWhat << " " << c.name << " off the bottom";
            EXPECT_LE(c.rect.max.x, screen.x + 0.5f) << rWhat << " " << c.name << " off the right";
            EXPECT_LE(c.rect.max.y, screen.y + 0.5f) << rWhat << " " << c.name << " off the top";
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& d = controls[j];
                // rfind at position 0 is a prefix test. It runs both ways because the list is not
                // ordered by depth, and it also passes over a node listed twice, whose paths are
                // equal.
                if (c.name.rfind(d.name, 0) == 0 || d.name.rfind(c.name, 0) == 0)
                    continue;  // one inside the other
                EXPECT_FALSE(Overlap(c.rect, d.rect)) << rWhat << ": " << c.name << " overlaps " << d.name;
            }
        }
    }
};

TEST_P(PanelLayoutTest, BeginAndGamingPanelsHaveNoOverlappingControls) {
    const auto [shape, size] = GetParam();
    // The size is set before the scene loads, so the begin panel is opened and laid out for the
    // shape under test.
    rt.GetInput().SetScreenSize(size);
    rt.Scenes().LoadNow(World(), 1);
    Frame();
    engine::Node* begin = World().FindNode(UIPanel::BeginPanel);
    ASSERT_NE(begin, nullptr);
    ExpectLaidOut(begin, {"Money", "Level", "LevelProgressBar"}, shape);
    // Pictures are written only on request, and a machine that cannot open an offscreen window
    // skips them. The layout checks do not depend on them.
    if (std::getenv("INNKEEP_TEST_SHOTS")) {
        auto window = platform_test::OpenOffscreen(platform::GlFlavour::Desktop33, int(size.x), int(size.y));
        if (window) {
            platform::Renderer renderer(window->Flavour());
            renderer.Render(World(), rt.GetTime(), {int(size.x), int(size.y)});
            platform_test::SaveForLooking(std::string("begin-") + shape + ".png", {int(size.x), int(size.y)},
                                          renderer.ReadPixels());
        }
    }
    GameManager::Instance()->GameStart();
    Frame();
    engine::Node* gaming = World().FindNode(UIPanel::GamingPanel);
    ASSERT_NE(gaming, nullptr);
    ExpectLaidOut(gaming, {"Money"}, shape);
}

// The first of each pair becomes the test's name, where only letters, digits and underscores are
// allowed, hence 9x19_5 for 540 by 1170. The fullhd case has the 9 by 16 shape again at twice the
// pixels, which shows up sizes that do not scale with the screen.
INSTANTIATE_TEST_SUITE_P(Shapes, PanelLayoutTest,
                         ::testing::Values(std::pair{"9x16", engine::Vec2(540, 960)},
                                           std::pair{"9x19_5", engine::Vec2(540, 1170)},
                                           std::pair{"9x20", engine::Vec2(540, 1200)},
                                           std::pair{"3x4", engine::Vec2(768, 1024)},
                                           std::pair{"landscape", engine::Vec2(1280, 720)},
                                           std::pair{"fullhd", engine::Vec2(1080, 1920)}),
                         [](const auto& rInfo) { return std::string(rInfo.param.first); });

}  // namespace
