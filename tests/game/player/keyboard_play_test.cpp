// The keyboard plays as the finger does: held arrows or WASD walk the avatar the way a drag
// that way would, letting go lifts the finger (and staffs a work circle under it), Space
// works the station whose circle the avatar stands on, Escape opens and closes the settings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/nav/nav_mesh.h"
#include "game/core/hotel_navigation.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/work_location.h"
#include "game/player/player_controller.h"
#include "game/screens/game_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"
#include "game/screens/view_begin_panel.h"
#include "test_support.h"

namespace {

class KeyboardPlayTest : public GameTest {
protected:
    KeyboardPlayTest() {
        InstallHotelNavigation(rt);  // as the game runs
        store.SetInt("CheckArea_0_0", 1);  // the desk is bought
    }
    void LoadHotel(bool rPlay = true) {
        rt.Scenes().LoadNow(World(), 1);
        Frame();
        if (rPlay) GameManager::Instance()->GameStart();
        Frame();
    }
    engine::Vec3 Avatar() { return PlayerController::Instance()->GetNode()->Position(); }
    /// Walks for rSeconds with the keys held, then lets them go; returns where the avatar went.
    engine::Vec3 WalkWithKeys(std::vector<std::string> rKeys, double rSeconds) {
        const engine::Vec3 start = Avatar();
        rt.GetInput().BeginFrame();
        for (auto& k : rKeys) rt.GetInput().KeyDown(k);
        for (double t = 0; t < rSeconds; t += 1.0 / 120) {
            Frame();
            rt.GetInput().BeginFrame();
        }
        for (auto& k : rKeys) rt.GetInput().KeyUp(k);
        Frame();
        return Avatar() - start;
    }
    engine::Vec3 WalkWithDrag(engine::Vec2 rDir, double rSeconds) {
        const engine::Vec3 start = Avatar();
        engine::Input& in = rt.GetInput();
        in.BeginFrame();
        in.Press({540, 960});
        Frame();
        for (double t = 1.0 / 120; t < rSeconds; t += 1.0 / 120) {
            in.BeginFrame();
            in.Move(engine::Vec2(540, 960) + rDir * 200.0f);
            Frame();
        }
        in.BeginFrame();
        in.Release(in.PointerPosition());
        Frame();
        return Avatar() - start;
    }
};

TEST_F(KeyboardPlayTest, HeldKeysWalkTheAvatarAsTheSameDragWould) {
    const struct {
        std::vector<std::string> keys;
        engine::Vec2 drag;
    } cases[] = {
        {{"Right"}, {1, 0}},
        {{"W"}, {0, 1}},
        {{"Left", "Up"}, {-0.70710678f, 0.70710678f}},
        {{"S"}, {0, -1}},
    };
    for (const auto& c : cases) {
        LoadHotel();
        const engine::Vec3 byKeys = WalkWithKeys(c.keys, 0.5);
        LoadHotel();
        const engine::Vec3 byDrag = WalkWithDrag(c.drag, 0.5);
        EXPECT_GT(glm::length(byDrag), 1.0f) << c.keys[0];
        EXPECT_NEAR(glm::distance(byKeys, byDrag), 0.0f, 0.15f) << c.keys[0];
        EXPECT_EQ(PlayerController::Instance()->CurState(), EPlayerState::None)
            << "letting go lifts the finger";
    }
}

TEST_F(KeyboardPlayTest, SpaceOnAWorkCircleWorksTheStation) {
    LoadHotel();
    auto* desk = World().FindNode("Desk0")->GetComponent<CheckFacility>();
    ASSERT_TRUE(desk->IsEnabled());
    PlayerController::Instance()->GetNode()->SetPosition(desk->workLocation->GetNode()->Position());
    Step(2);
    EXPECT_FALSE(desk->HasClerk());
    rt.GetInput().BeginFrame();
    rt.GetInput().PressKey("Space");
    Frame();
    rt.GetInput().BeginFrame();
    EXPECT_EQ(PlayerController::Instance()->CurWorkFacility(), static_cast<INeedClerk*>(desk));
    // Staffed: a filled disc, not only a green one.
    EXPECT_EQ(desk->workLocation->workCircle->shape, engine::SpriteShape::Circle);
    // Walking off with the keys leaves it.
    const engine::Vec3 walked = WalkWithKeys({"Up"}, 1.0);
    EXPECT_GT(glm::length(walked), 2.0f);
    EXPECT_EQ(PlayerController::Instance()->CurWorkFacility(), nullptr);
    EXPECT_FALSE(desk->HasClerk());
    EXPECT_EQ(desk->workLocation->workCircle->shape, engine::SpriteShape::Ring);
}

TEST_F(KeyboardPlayTest, EscapeOpensAndClosesTheSettings) {
    LoadHotel(false);
    auto* begin = UIManager::Instance()->GetViewModule<ViewBeginPanel>(UIPanel::BeginPanel);
    ASSERT_NE(begin, nullptr);
    EXPECT_FALSE(begin->SettingIsOpen());
    rt.GetInput().PressKey("Escape");
    Frame();
    rt.GetInput().BeginFrame();
    EXPECT_TRUE(begin->SettingIsOpen());
    Run(0.5);
    rt.GetInput().PressKey("Escape");
    Frame();
    rt.GetInput().BeginFrame();
    EXPECT_FALSE(begin->SettingIsOpen());
}

}  // namespace
