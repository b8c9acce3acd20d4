// Hiring: the prices, re-hiring the clerks of earlier runs at level start on the first open
// stations without a worker in the level's order, hiring during play up to the last free
// station, and the clerks in the snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/facilities/check_facility.h"
#include "game/snapshot.h"
#include "game/staff/clerk.h"
#include "game/staff/hr_manager.h"
#include "test_support.h"

namespace {

constexpr int kDesks = 4;

class HireTest : public GameTest {
protected:
    /// Four desks from the template, listed in order for clerks; rBought[i] saves desk i's
    /// first team as bought. Started, no fixed step yet.
    void BuildLevel(const std::vector<bool>& rBought) {
        std::string desks, list;
        for (int i = 0; i < kDesks; ++i) {
            if (rBought[i]) GameData::BuildingUnlock(LevelData::GetCheckData(i, 0));
            const std::string name = "Desk" + std::to_string(i);
            desks += R"({"prefab": "Prefabs/Desk", "name": ")" + name + R"(", "position": [)" +
                     std::to_string(6 * i) +
                     R"(, 0, 0], "components": [{"type": "CheckFacility", "checkIndex": )" +
                     std::to_string(i) + "}]},";
            list += (i ? ", \"/" : "\"/") + name + "\"";
        }
        Build(R"({"name": "Hotel", "children": [)" + desks + R"(
            {"name": "Level", "components": [{"type": "LevelManager", "mNeedClerkObjs": [)" +
              list + R"(]}]},
            {"name": "Staff", "components": [{"type": "HRManager"}]}]})");
        Frame(0.001f);
    }
    CheckFacility* Desk(int i) {
        return World().FindNode("Desk" + std::to_string(i))->GetComponent<CheckFacility>();
    }
    HRManager* Staff() { return HRManager::Instance(); }
    std::vector<bool> Staffed() {
        std::vector<bool> out;
        for (int i = 0; i < kDesks; ++i) out.push_back(Desk(i)->HasClerk());
        return out;
    }
    size_t ClerkCount() { return World().FindAll<Clerk>().size(); }
};

TEST_F(HireTest, UpgradePricesFollowTheSavedLevelsAndAHireCostsOneHundred) {
    BuildLevel({true, true, true, true});
    struct Case {
        int stamina, speed;
        int staminaCost, speedCost;
    };
    for (const Case& c : {Case{1, 1, 100, 100}, Case{4, 1, 400, 100}, Case{4, 7, 400, 700}}) {
        GameData::SetStaminaLevel(c.stamina);
        GameData::SetSpeedLevel(c.speed);
        SCOPED_TRACE(c.stamina * 10 + c.speed);
        EXPECT_EQ(Staff()->GetCost(EHRAbilityType::Stamina), c.staminaCost);  // read afresh, not cached
        EXPECT_EQ(Staff()->GetCost(EHRAbilityType::Speed), c.speedCost);
        EXPECT_EQ(Staff()->GetCost(EHRAbilityType::Hire), 100);
    }
    EXPECT_EQ(Staff()->StaminaLevel(), 1);  // the copies change only when refreshed
    Staff()->RefreshLevel();
    EXPECT_EQ(Staff()->StaminaLevel(), 4);
    EXPECT_EQ(Staff()->SpeedLevel(), 7);
}

TEST_F(HireTest, LevelStartRehiresOneClerkPerHireLevelAboveOneOnTheFirstOpenStations) {
    struct Case {
        int hireLevel;
        std::vector<bool> bought, staffed;
    };
    const Case cases[] = {
        {1, {true, true, true, true}, {false, false, false, false}},  // a fresh game hires nobody
        {3, {false, true, true, true}, {false, true, true, false}},
        {3, {false, false, true, false}, {false, false, true, false}},  // one station: one clerk
        {6, {true, true, false, true}, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bought) + " level " + std::to_string(c.hireLevel));
        World().UnloadScene();
        store = engine::MemoryStore();
        GameData::SetHireLevel(c.hireLevel);
        BuildLevel(c.bought);
        EXPECT_EQ(Staffed(), c.staffed);
        size_t expected = 0;
        for (bool s : c.staffed) expected += s;
        EXPECT_EQ(ClerkCount(), expected);
        EXPECT_EQ(Staff()->HireLevel(), c.hireLevel);
        EXPECT_EQ(GameData::HireLevel(), c.hireLevel);  // too few stations do not lower it
        for (int i = 0; i < kDesks; ++i) {
            if (!c.staffed[i]) continue;
            engine::Node* clerk = Desk(i)->Worker();
            ASSERT_NE(clerk->GetComponent<Clerk>(), nullptr);
            EXPECT_EQ(clerk->Parent(), Staff()->GetNode());
            EXPECT_EQ(clerk->Position(), Desk(i)->workLocation->GetNode()->Position());
            EXPECT_TRUE(clerk->GetComponent<engine::Animator>()->GetBool("Sit"));  // the desk's pose
        }
    }
}

TEST_F(HireTest, ClerksHiredBeforeTheirStationsWereBoughtTakeThemWhenTheyAreBoughtInPlay) {
    // A new level starts with no station bought; the two clerks hired in the last level wait
    // for stations instead of being lost with the old hotel.
    GameData::SetHireLevel(3);
    BuildLevel({false, false, false, false});
    EXPECT_EQ(ClerkCount(), 0u);
    auto buy = [&](int i) {
        Desk(i)->BuyFacility(Desk(i)->allBuyTeams[0].Get());
        Staff()->StationsChanged();
    };
    buy(2);
    EXPECT_EQ(Staffed(), (std::vector<bool>{false, false, true, false}));
    buy(0);
    EXPECT_EQ(Staffed(), (std::vector<bool>{true, false, true, false}));
    buy(1);  // both clerks placed: a third station waits for a hire
    EXPECT_EQ(Staffed(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(ClerkCount(), 2u);
    EXPECT_EQ(GameData::HireLevel(), 3);
}

TEST_F(HireTest, AClerkOfAnEarlierRunIsPlacedOnTheStationWhosePaidPurchaseTheStartCompletes) {
    // The last run paid desk 0's price in full but ended before the purchase was completed
    // (the last piece still flying); its clerk was hired. The start-up completes the purchase
    // before it re-hires, so the clerk gets its desk.
    GameData::SetTeamBuyMoney(LevelData::GetCheckData(0, 0) + "_Money", 0);
    GameData::SetHireLevel(2);
    BuildLevel({false, false, false, false});
    EXPECT_TRUE(Desk(0)->IsEnabled());
    EXPECT_TRUE(GameData::IsBuildingUnlocked(LevelData::GetCheckData(0, 0)));
    EXPECT_EQ(Staffed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ClerkCount(), 1u);
    Step(5);  // and the first fixed steps buy nothing twice
    EXPECT_EQ(ClerkCount(), 1u);
    EXPECT_EQ(Staffed(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(HireTest, HiringDuringPlaySkipsTheStaffedStationAndStopsWhenNoneIsFree) {
    BuildLevel({true, true, false, true});
    engine::Node* avatar =
        Build(R"({"name": "Avatar", "components": [{"type": "Animator"}, {"type": "Character"}]})");
    Desk(0)->EnterWorkLocation(avatar);
    EXPECT_EQ(ClerkCount(), 0u);

    Clerk* first = Staff()->HireClerk();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Desk(1)->Worker(), first->GetNode());
    Clerk* second = Staff()->HireClerk();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Desk(3)->Worker(), second->GetNode());
    EXPECT_EQ(Staff()->HireClerk(), nullptr);
    EXPECT_EQ(ClerkCount(), 2u);
    EXPECT_EQ(Desk(0)->Worker(), avatar);

    second->curWorkState = EWorkState::Laze;
    const nlohmann::json clerks = GameSnapshot()["clerks"];
    ASSERT_EQ(clerks.size(), 2u);
    EXPECT_EQ(clerks[0]["state"], "Normal");
    EXPECT_EQ(clerks[0]["station"], "/Hotel/Desk1");
    EXPECT_EQ(clerks[1]["state"], "Laze");
    EXPECT_EQ(clerks[1]["station"], "/Hotel/Desk3");

    World().UnloadScene();
    EXPECT_EQ(rt.GetResources().Users("Prefabs/Clerk"), 0);
}

}  // namespace
