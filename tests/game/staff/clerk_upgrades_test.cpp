// The staff room's upgrades on the clerks: stamina lengthens the working period (also of a
// clerk at work), speed shortens a desk's service, and the bar over a clerk's head shows the
// period running out and the lazing clerk's hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/fx/renderers.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/station_fixture.h"
#include "game/staff/clerk.h"
#include "game/staff/clerk_stamina_bar.h"
#include "test_support.h"

namespace {

/// Steps a countdown from rPeriod takes to fall strictly below zero.
int StepsToLaze(float rPeriod) {
    float t = rPeriod;
    int n = 0;
    do {
        t -= engine::Time::kFixedDeltaTime;
        ++n;
    } while (!(t < 0));
    return n;
}

class ClerkUpgradeTest : public GameTest {
protected:
    /// A clerk of template level rLevel given the staff levels before its start, started.
    Clerk* BuildClerk(int rLevel, int rStamina, int rSpeed = 1) {
        engine::Node* n = Build(R"({"prefab": "Prefabs/Clerk", "name": "Clerk", "components": [
            {"type": "Clerk", "level": )" +
                                std::to_string(rLevel) + "}]}");
        n->GetComponent<Clerk>()->SetStaffLevels(rStamina, rSpeed);
        Frame(0.001f);
        return n->GetComponent<Clerk>();
    }
    static ClerkStaminaBar* Bar(Clerk* rClerk) {
        return rClerk->GetNode()->Find("StaminaBar")->GetComponent<ClerkStaminaBar>();
    }
};

TEST_F(ClerkUpgradeTest, EachStaminaLevelAboveOneAddsTenSecondsToTheWorkingPeriod) {
    struct Case {
        int level, stamina;
        float period;
    };
    for (const Case& c : {Case{1, 1, 30}, Case{1, 2, 40}, Case{1, 4, 60}, Case{0, 3, 47}}) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stamina));
        World().UnloadScene();
        Clerk* clerk = BuildClerk(c.level, c.stamina);
        EXPECT_EQ(clerk->Stamina(), c.period);
        Step(StepsToLaze(c.period) - 1);
        EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
        Step();
        EXPECT_EQ(clerk->curWorkState, EWorkState::Laze);
    }
}

TEST_F(ClerkUpgradeTest, AStaminaUpgradeLengthensTheRunningPeriodOfAWorkingClerkOnly) {
    Clerk* working = BuildClerk(1, 1);
    Step(100);  // two seconds in
    const float left = working->RemainingWorkTime();
    working->SetStaffLevels(2, 1);
    EXPECT_EQ(working->Stamina(), 40.0f);
    EXPECT_FLOAT_EQ(working->RemainingWorkTime(), left + 10.0f);

    World().UnloadScene();
    Clerk* lazing = BuildClerk(0, 1);
    Step(StepsToLaze(27));
    ASSERT_EQ(lazing->curWorkState, EWorkState::Laze);
    const float below = lazing->RemainingWorkTime();
    lazing->SetStaffLevels(3, 1);
    EXPECT_EQ(lazing->curWorkState, EWorkState::Laze);  // still waits for its slap
    EXPECT_EQ(lazing->RemainingWorkTime(), below);
    EXPECT_EQ(lazing->Stamina(), 47.0f);  // the next period is the longer one
}

TEST_F(ClerkUpgradeTest, TheBarEmptiesAsThePeriodRunsOutAndAHandShowsWhileTheClerkLazes) {
    Clerk* clerk = BuildClerk(0, 1);  // 27 seconds
    ClerkStaminaBar* bar = Bar(clerk);
    engine::SpriteRenderer* fill = bar->fill.Get();
    EXPECT_EQ(fill->GetFloat("_Fill"), 1.0f);
    EXPECT_EQ(fill->color, ClerkStaminaBar::kFullColor);
    EXPECT_FALSE(bar->lazeIcon->ActiveSelf());

    Step(675);  // 13.5 seconds: half the period
    EXPECT_NEAR(fill->GetFloat("_Fill"), 0.5f, 0.01f);
    EXPECT_NEAR(fill->color.r, ClerkStaminaBar::kHalfColor.r, 0.02f);
    Step(650);  // half a second left
    EXPECT_NEAR(fill->GetFloat("_Fill"), 0.5f / 27.0f, 0.01f);
    EXPECT_GT(fill->color.r, fill->color.g);  // red
    EXPECT_FALSE(bar->lazeIcon->ActiveSelf());

    Step(StepsToLaze(27) - 1325);
    ASSERT_EQ(clerk->curWorkState, EWorkState::Laze);
    EXPECT_EQ(fill->GetFloat("_Fill"), 0.0f);
    EXPECT_TRUE(bar->lazeIcon->ActiveSelf());
    const float y0 = bar->lazeIcon->LocalPosition().y;
    Step(7);
    EXPECT_NE(bar->lazeIcon->LocalPosition().y, y0);  // it bobs

    // Slapped awake: a full bar again, the hand gone.
    Build(R"({"name": "Avatar", "layer": "Player", "position": [0.2, 0, 0], "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic"}, {"type": "CapsuleCollider", "radius": 0.35},
        {"type": "Animator"}, {"type": "Character"}]})");
    Step(2);
    EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
    EXPECT_NEAR(fill->GetFloat("_Fill"), 1.0f, 0.01f);
    EXPECT_FALSE(bar->lazeIcon->ActiveSelf());
}

class FasterDeskTest : public StationFixture {};

TEST_F(FasterDeskTest, AFasterClerkChecksTheFrontGuestInSooner) {
    int slower = 1 << 20;
    for (int speed : {1, 3, 5}) {
        SCOPED_TRACE(speed);
        World().UnloadScene();
        GameData::BuildingUnlock(LevelData::GetCheckData(0, 0));
        BuildStations(Place("Prefabs/Desk", "Desk", {0, 0, 8}), {"Desk"});
        auto* desk = World().FindNode("Desk")->GetComponent<CheckFacility>();
        Guest* guest = Guests(1, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue)[0];
        engine::Node* clerk = Build(R"({"prefab": "Prefabs/Clerk", "name": "Clerk", "components": [
            {"type": "Clerk", "canLazy": false}]})");
        clerk->GetComponent<Clerk>()->SetStaffLevels(1, speed);
        desk->EnterWorkLocation(clerk);
        ASSERT_TRUE(StepUntil([&] {
            return !desk->WaitLine().empty() && desk->WaitLine().front()->CurState == EGuestState::Checking;
        }));
        // The service time counts up by the step times the clerk's speed.
        const float rate = 1.0f + Clerk::kSpeedPerLevel * static_cast<float>(speed - 1);
        int steps = 0;
        for (float t = 0; !(t > CheckFacility::kIntervalTime); t += engine::Time::kFixedDeltaTime * rate)
            ++steps;
        EXPECT_LT(steps, slower);
        slower = steps;
        Step(steps - 1);
        EXPECT_TRUE(Contains(desk->WaitLine(), guest));
        Step();
        EXPECT_FALSE(Contains(desk->WaitLine(), guest));
    }
}

}  // namespace
