// The hotel shows a new player the way: the guide and the tutorial hand on a fresh save, the
// money numbers, the purchase's celebration and the banner of a part of the hotel opening.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/fx/haptics.h"
#include "engine/nav/nav_mesh.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/hotel_navigation.h"
#include "game/effects/area_banner.h"
#include "game/effects/effect_manager.h"
#include "game/effects/floating_numbers.h"
#include "game/effects/guide_arrow.h"
#include "game/effects/tutorial_hand.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/work_location.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/guide_target.h"
#include "game/player/money_locker.h"
#include "game/player/player_controller.h"
#include "game/player/unlock_team.h"
#include "game/screens/game_manager.h"
#include "platform/offscreen_gl.h"
#include "test_support.h"

namespace {

class ShowingTheWayTest : public GameTest {
protected:
    ShowingTheWayTest() {
        InstallHotelNavigation(rt);  // as the game runs
        rt.GetInput().SetScreenSize({1080, 1920});
    }
    void LoadHotelAndPlay() {
        rt.Scenes().LoadNow(World(), 1);
        Frame();
        GameManager::Instance()->GameStart();
        Frame();
    }
    CheckFacility* Desk() { return World().FindNode("Desk0")->GetComponent<CheckFacility>(); }
    engine::Vec3 Avatar() { return PlayerController::Instance()->GetNode()->Position(); }

    /// One frame of a finger that goes where the guide points: pressed at the screen's centre
    /// and dragged the way to the target, lifted once there. Writes what it does to mScript
    /// as an input script (times and pixels exact, so that the game replays it step for step).
    void FollowTheGuide() {
        engine::Input& input = rt.GetInput();
        input.BeginFrame();
        const double now = rt.GetTime().time;
        auto record = [&](const char* rVerb, engine::Vec2 rAt) {
            mScript << now << " " << rVerb << " " << rAt.x << " " << rAt.y << "\n";
        };
        if (GuideArrow::Instance() && GuideArrow::InPlay()) {
            const GuideTarget target = GuideArrow::Instance()->Target();
            const engine::Vec2 centre(540, 960);
            engine::Vec3 d = target.position - Avatar();
            d.y = 0;
            const float distance = glm::length(d);
            // The way the feet arrow points: round whatever stands in between.
            d = GuideArrow::Instance()->WayPoint() - Avatar();
            d.y = 0;
            // A pile is collected on touch; a pad and a work circle need the avatar to stop on them.
            const float arrive = target.kind == GuideTargetKind::CashPile ? 0.3f : 0.35f;
            if (target.kind != GuideTargetKind::None && distance > arrive) {
                const engine::Vec2 at = centre + glm::normalize(engine::Vec2(d.x, d.z)) * 200.0f;
                if (!mHeld) {
                    input.Press(centre);
                    record("down", centre);
                    mHeld = true;
                } else if (at != input.PointerPosition()) {
                    input.Move(at);
                    record("move", at);
                }
            } else if (mHeld) {
                const engine::Vec2 at = input.PointerPosition();
                input.Release(at);
                record("up", at);
                mHeld = false;
            }
        } else if (now >= 0.5 && !mTappedPlay) {
            // The begin panel's PLAY button, as a player taps it.
            const engine::Vec2 play(540, 330);
            if (!mHeld) {
                input.Press(play);
                record("down", play);
                mHeld = true;
            } else if (now >= 0.6) {
                input.Release(play);
                record("up", play);
                mHeld = false;
                mTappedPlay = true;
            }
        }
        // Headless, the game runs one frame a fixed step: the same frames replay the same run.
        Frame(engine::Time::kFixedDeltaTime);
    }

    bool mHeld = false;
    bool mTappedPlay = false;
    std::ostringstream mScript;
};

TEST_F(ShowingTheWayTest, FollowingTheGuideOnAFreshSaveBuysAndWorksTheFirstDeskWithinAMinute) {
    mScript.precision(17);
    // As the game starts: the launch scene, which loads the hotel; then a tap on PLAY.
    rt.Scenes().LoadNow(World(), 0);
    while (!GuideArrow::InPlay() && rt.GetTime().time < 2.0) FollowTheGuide();
    ASSERT_TRUE(GuideArrow::InPlay());
    ASSERT_FALSE(Desk()->IsEnabled());
    EXPECT_EQ(GuideArrow::Instance()->Target().kind, GuideTargetKind::CashPile);
    EXPECT_TRUE(TutorialHand::Instance()->HandShown());
    EXPECT_EQ(TutorialHand::Instance()->Step(), ETutorialStep::Drag);

    std::vector<ETutorialStep> steps{ETutorialStep::Drag};
    std::vector<GuideTargetKind> targets{GuideArrow::Instance()->Target().kind};
    double boughtAt = -1, workedAt = -1;
    while (rt.GetTime().time < 60.0 && workedAt < 0) {
        FollowTheGuide();
        if (TutorialHand::Instance()->Step() != steps.back())
            steps.push_back(TutorialHand::Instance()->Step());
        const GuideTargetKind kind = GuideArrow::Instance()->Target().kind;
        // (while collected pieces are still in the air there is nothing to point at)
        if (kind != targets.back() && kind != GuideTargetKind::None) targets.push_back(kind);
        if (boughtAt < 0 && Desk()->IsEnabled()) boughtAt = rt.GetTime().time;
        if (boughtAt >= 0 && PlayerController::Instance()->CurWorkFacility() == Desk())
            workedAt = rt.GetTime().time;
    }
    ASSERT_GE(boughtAt, 0) << "the first desk was not bought in 60 s";
    ASSERT_GE(workedAt, 0) << "the first desk was not worked in 60 s";
    EXPECT_LT(workedAt, 60.0);
    // The hand taught each step once, in order, and is gone.
    EXPECT_EQ(steps, (std::vector<ETutorialStep>{ETutorialStep::Drag, ETutorialStep::Pile, ETutorialStep::Pad,
                                                 ETutorialStep::WorkCircle, ETutorialStep::Done}));
    EXPECT_FALSE(TutorialHand::Instance()->HandShown());
    EXPECT_EQ(store.GetInt(TutorialHand::kDoneKey), 1);
    // The guide pointed at the pile, then the pad, then the desk's work circle.
    ASSERT_GE(targets.size(), 3u);
    EXPECT_EQ(targets[0], GuideTargetKind::CashPile);
    EXPECT_EQ(targets[1], GuideTargetKind::Pad);
    EXPECT_EQ(targets[2], GuideTargetKind::WorkCircle);

    // The same run, as a script the game replays (docs/screenshots/follow-the-guide.script).
    std::ofstream(platform_test::ShotPath("follow-the-guide.script")) << mScript.str();
}

TEST_F(ShowingTheWayTest, TheTutorialHandShowsOncePerSave) {
    LoadHotelAndPlay();
    EXPECT_TRUE(TutorialHand::Instance()->HandShown());
    // The first desk is bought (here straight away): the save is marked and the hand moves on
    // to the work circle, then never shows again on this save.
    Desk()->BuyFacility(Desk()->allBuyTeams[0].Get());
    Frame();
    EXPECT_EQ(store.GetInt(TutorialHand::kDoneKey), 1);
    EXPECT_EQ(TutorialHand::Instance()->Step(), ETutorialStep::WorkCircle);

    rt.Scenes().LoadNow(World(), 1);  // the hotel again, the same save
    Frame();
    GameManager::Instance()->GameStart();
    Run(1.0);
    EXPECT_EQ(TutorialHand::Instance()->Step(), ETutorialStep::Done);
    EXPECT_FALSE(TutorialHand::Instance()->HandShown());
}

TEST_F(ShowingTheWayTest, TheFreeWorkCircleShownFollowsTheCirclesComingAndGoing) {
    LoadHotelAndPlay();
    Desk()->BuyFacility(Desk()->allBuyTeams[0].Get());
    Frame();
    engine::Node* circle = Desk()->GetNode()->GetComponentInChildren<WorkLocation>()->GetNode();
    auto circles = [&] { return GatherGuideSituation(World()).freeWorkCircles; };
    ASSERT_EQ(circles().size(), 1u);
    EXPECT_LT(glm::length(circles()[0] - circle->Position()), 1e-4f);
    circle->SetActive(false);  // the desk has no circle to show now
    EXPECT_TRUE(circles().empty());
    circle->SetActive(true);
    ASSERT_EQ(circles().size(), 1u);
    // Another circle of the desk, first in its tree: the one shown.
    engine::Node* other = Build(R"({"name": "OtherCircle", "position": [3, 0, 0], "components": [{"type": "WorkLocation"}]})");
    other->SetParent(Desk()->GetNode(), true);
    other->SetAsFirstSibling();
    ASSERT_EQ(circles().size(), 1u);
    EXPECT_LT(glm::length(circles()[0] - other->Position()), 1e-4f);
}

TEST_F(ShowingTheWayTest, AGuidesTargetOffScreenGetsAnArrowAtTheScreensEdge) {
    LoadHotelAndPlay();
    // Money enough for the far sofa pad, and the pad much nearer than the screen edge is not.
    PlayerController::Instance()->GiveMeMoney();
    Frame();
    const GuideTarget t = GuideArrow::Instance()->Target();
    ASSERT_EQ(t.kind, GuideTargetKind::Pad);
    auto* camera = World().FindFirst<engine::Camera>();
    const engine::Vec3 s = camera->WorldToScreenPoint(t.position, {1080, 1920});
    const bool onScreen = s.x > 0 && s.x < 1080 && s.y > 0 && s.y < 1920;
    EXPECT_EQ(GuideArrow::Instance()->EdgeArrowShown(), !onScreen);
    EXPECT_TRUE(GuideArrow::Instance()->FeetArrow()->ActiveSelf());
    // Every pad the money pays is marked by a tick, not by colour alone.
    EXPECT_GE(GuideArrow::Instance()->AffordableMarksShown(), 2);
}

TEST_F(ShowingTheWayTest, TheGuidePlansItsWalkAgainOnlyWhenTheTargetTheAvatarOrTheMeshChanges) {
    LoadHotelAndPlay();
    GuideArrow* guide = GuideArrow::Instance();
    // What the start shows has grown in (and the mesh been rebuilt for it).
    for (int i = 0; i < 240; ++i) Frame();
    const GuideTarget before = guide->Target();
    const int plansBefore = guide->PathPlans();
    // Another target: planned at once.
    PlayerController::Instance()->GiveMeMoney();  // the target becomes a far pad
    Frame();
    ASSERT_EQ(guide->Target().kind, GuideTargetKind::Pad);
    ASSERT_NE(guide->Target().position, before.position);
    EXPECT_EQ(guide->PathPlans(), plansBefore + 1);
    const engine::Vec3 pad = guide->Target().position;
    const engine::Vec3 wayPoint = guide->WayPoint();
    // The avatar stands still: no plan for a while, the feet arrow points the same way.
    int plans = guide->PathPlans();
    auto* nav = engine::NavMeshService::Current();
    ASSERT_NE(nav, nullptr);
    const unsigned rescans = nav->Rescans();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(guide->Target().position, pad);
    ASSERT_EQ(nav->Rescans(), rescans);
    EXPECT_EQ(guide->PathPlans(), plans);
    EXPECT_EQ(guide->WayPoint(), wayPoint);
    // The mesh rebuilt: planned again on the next frame.
    nav->Rescan();
    Frame();
    EXPECT_EQ(guide->PathPlans(), plans + 1);
    // The avatar a step away: planned again, once.
    plans = guide->PathPlans();
    engine::Node* avatar = PlayerController::Instance()->GetNode();
    avatar->SetPosition(avatar->Position() + engine::Vec3(GuideArrow::kReplanDistance * 2, 0, 0));
    Frame();
    Frame();
    EXPECT_EQ(guide->PathPlans(), plans + 1);
    // Without any change, at the latest after kReplanFrames frames.
    plans = guide->PathPlans();
    for (int i = 0; i < GuideArrow::kReplanFrames; ++i) Frame();
    EXPECT_EQ(guide->PathPlans(), plans + 1);
}

TEST_F(GameTest, MoneyNumbersOfAQuickStreamAddUpIntoOneRisingNumber) {
    engine::Node* numbersNode =
        Build(R"({ "name": "Numbers", "components": [ { "type": "FloatingNumbers" } ] })");
    auto* numbers = numbersNode->GetComponent<FloatingNumbers>();
    engine::Node* pad = Build(R"({ "name": "Pad", "position": [3, 0, 0] })");
    engine::Node* pile = Build(R"({ "name": "Pile", "position": [-3, 0, 0] })");
    for (int i = 0; i < 8; ++i) {  // a piece every 0.05 s
        FloatingNumbers::Show(pad, -5);
        Run(0.05);
    }
    FloatingNumbers::Show(pile, 15);
    ASSERT_EQ(numbers->Numbers().size(), 2u);
    EXPECT_EQ(numbers->Numbers()[0].label->text, "-40");
    EXPECT_EQ(numbers->Numbers()[1].label->text, "+15");
    const float riseStart = numbers->Numbers()[0].node->Position().y;
    Run(0.3);
    EXPECT_GT(numbers->Numbers()[0].node->Position().y, riseStart);
    // After a pause the next payment starts a number of its own; numbers fade and go.
    Run(FloatingNumbers::kGroupTime);
    FloatingNumbers::Show(pile, 15);
    EXPECT_EQ(numbers->Numbers().back().label->text, "+15");
    Run(FloatingNumbers::kLifetime + 0.1);
    EXPECT_TRUE(numbers->Numbers().empty());
}

TEST_F(GameTest, AnOpeningInPlayIsAnnouncedForTwoSecondsButARestoreIsNot) {
    Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ] })");
    engine::Node* bannerNode = Build(R"({ "name": "Banner", "components": [ { "type": "AreaBanner" } ] })");
    engine::Node* restored = Build(R"({ "name": "SaunaRoom", "components": [ { "type": "UnlockTeam" } ] })");
    engine::Node* opened = Build(R"({ "name": "CoffeeRoom2", "components": [ { "type": "UnlockTeam" } ] })");
    Frame();
    auto* banner = bannerNode->GetComponent<AreaBanner>();
    // At start-up a saved room opens at once, another is shown locked: no banner.
    restored->GetComponent<UnlockTeam>()->UnlockStage();
    opened->GetComponent<UnlockTeam>()->LockStage();
    EXPECT_EQ(banner->ShownText(), "");
    Frame();
    opened->GetComponent<UnlockTeam>()->UnlockStage();  // in play
    EXPECT_EQ(banner->ShownText(), "Coffee Room is open!");
    Run(1.9);
    EXPECT_EQ(banner->ShownText(), "Coffee Room is open!");
    Run(0.2);
    EXPECT_EQ(banner->ShownText(), "");
    EXPECT_EQ(UnlockTeam::Humanise("HRRoom_1"), "HR Room");
    EXPECT_EQ(UnlockTeam::Humanise("FitnessArea"), "Fitness Area");
}

TEST_F(ShowingTheWayTest, APurchaseInPlayBurstsBouncesAndRumblesWhenVibrationIsOn) {
    LoadHotelAndPlay();
    engine::TakeRumbleRequests();
    PlayerController::Instance()->GiveMeMoney();
    // Stand on the desk's pad and let the pieces fly in.
    auto* pad = Desk()->allBuyTeams[0]->buyLocation.Get();
    PlayerController::Instance()->GetNode()->SetPosition(pad->GetNode()->Position());
    ASSERT_TRUE(StepUntil([&] { return Desk()->IsEnabled(); }, 50 * 10));
    EXPECT_EQ(EffectManager::Instance()->CreatedCount(EffectType::BalloonExplode), 1);
    EXPECT_EQ(engine::TakeRumbleRequests().size(), 1u);
    // The new objects spring in past full size, then settle.
    engine::Node* shown = Desk()->allBuyTeams[0]->showArray.front().Get();
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        largest = std::max(largest, shown->LocalScale().x);
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_NEAR(shown->LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
