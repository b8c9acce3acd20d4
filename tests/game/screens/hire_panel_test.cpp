// The hire panel: opened and closed by the staff room's trigger, its levels and prices, the
// hire limits of staff rooms 0 and 1, hiring onto free stations, the paid upgrades and the
// greyed look of what cannot be bought.
#include <string>

#include "game/core/level_manager.h"
#include "game/facilities/areas/hr_room.h"
#include "game/facilities/check_facility.h"
#include "game/player/player_controller.h"
#include "game/screens/view_hire_panel.h"
#include "game/staff/clerk.h"
#include "game/staff/hr_manager.h"
#include "screens_fixture.h"

namespace {

constexpr engine::Vec3 kStaffRoom{0, 0, -12};

class HirePanelTest : public ScreensTest {
protected:
    /// The hotel with its UI, play started, and rStations desks listed for clerks of which the
    /// first rBought are bought; the staff manager; staff room rRoom (open) with its hire
    /// trigger at kStaffRoom. The avatar stands away from the trigger.
    void BuildStaffedHotel(int rRoom, int rStations, int rBought) {
        GameData::BuildingUnlock(LevelData::GetHRRoomData(rRoom));
        BuildHotelWith(rStations, rBought, R"({"name": "StaffRoom", "position": [0, 0, -12], "components": [
                {"type": "UnlockTeam"}, {"type": "HRRoomUnlockCondition"}, {"type": "HRRoom", "index": )" +
                                               std::to_string(rRoom) + R"(}],
             "children": [{"name": "HireTrigger", "layer": "HR", "components": [
                {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]}]}]})");
    }
    /// The same hotel with rStaffRoom (a node's JSON) for its staff room.
    void BuildHotelWith(int rStations, int rBought, const std::string& rStaffRoom) {
        std::string desks, list;
        for (int i = 0; i < rStations; ++i) {
            if (i < rBought) GameData::BuildingUnlock(LevelData::GetCheckData(i, 0));
            const std::string name = "Desk" + std::to_string(i);
            desks += R"({"prefab": "Prefabs/Desk", "name": ")" + name + R"(", "position": [)" +
                     std::to_string(6 * i) + R"(, 0, 6], "components": [{"type": "CheckFacility", "checkIndex": )" +
                     std::to_string(i) + "}]},";
            list += (i ? ", \"/" : "\"/") + name + "\"";
        }
        BuildHotel();
        Game()->GameStart();
        Build(R"({"name": "Stations", "children": [)" + desks + R"(
            {"name": "Level", "components": [{"type": "LevelManager", "mNeedClerkObjs": [)" + list + R"(]}]},
            {"name": "Staff", "components": [{"type": "HRManager"}]}, )" + rStaffRoom + "]}");
        Frame();
    }
    /// Walks the avatar onto the staff room's trigger (the panel opens on the next step).
    void EnterStaffRoom() {
        PlayerController::Instance()->GetNode()->SetPosition(kStaffRoom);
        RunUntil(Now(), 0.05);
    }
    void LeaveStaffRoom() {
        PlayerController::Instance()->GetNode()->SetPosition({0, 0, 0});
        RunUntil(Now(), 0.05);
    }
    ViewHirePanel* Panel() { return Module<ViewHirePanel>(UIPanel::HirePanel); }
    bool HireShown() { return Panel()->mHireBtn->GetNode()->ActiveSelf(); }
    HRManager* Staff() { return HRManager::Instance(); }
    int Clerks() { return static_cast<int>(rt.GetWorld().FindAll<Clerk>().size()); }
    CheckFacility* Desk(int i) {
        return rt.GetWorld().FindNode("Desk" + std::to_string(i))->GetComponent<CheckFacility>();
    }
    /// The five labels as shown: hire level, stamina level and cost, speed level and cost.
    std::string Labels() {
        ViewHirePanel* p = Panel();
        return p->mHireLevel->text + " " + p->mStaminaLevel->text + " " + p->mStaminaCost->text + " " +
               p->mSpeedLevel->text + " " + p->mSpeedCost->text;
    }
};

// Loading the template and its level-start hiring through the save.
std::string WithLevels(int rHire, int rStamina, int rSpeed) {
    return std::to_string(rHire) + "/" + std::to_string(rStamina) + "/" + std::to_string(rSpeed);
}

TEST_F(HirePanelTest, TheStaffRoomTriggerOpensThePanelOnEnterAndClosesItOnExit) {
    BuildStaffedHotel(0, 2, 2);
    EXPECT_EQ(Pool(), std::vector<std::string>{UIPanel::GamingPanel});
    EnterStaffRoom();
    EXPECT_EQ(Pool(), (std::vector<std::string>{UIPanel::GamingPanel, UIPanel::HirePanel}));
    ASSERT_NE(PlayerController::Instance()->curHrRoom.Get(), nullptr);
    EXPECT_EQ(PlayerController::Instance()->curHrRoom->index, 0);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::HirePanel), 1);

    RunUntil(Now(), 0.5);  // standing in the room: still one panel
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::HirePanel), 1);

    LeaveStaffRoom();
    EXPECT_EQ(Pool(), std::vector<std::string>{UIPanel::GamingPanel});
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::HirePanel), 0);
    EnterStaffRoom();  // a fresh panel each time
    EXPECT_EQ(Pool(), (std::vector<std::string>{UIPanel::GamingPanel, UIPanel::HirePanel}));
}

TEST_F(HirePanelTest, TheStaffRoomTemplateStaysShutUntilItsTeamIsBoughtThenItsHireSpotOpensThePanel) {
    BuildHotelWith(2, 0, R"({"prefab": "Prefabs/StaffRoom", "name": "StaffRoom", "position": [0, 0, -12],
        "components": [{"type": "HRRoomUnlockCondition", "buyTeam1": "../Desk1"}, {"type": "HRRoom", "index": 1}]})");
    engine::Node* room = rt.GetWorld().FindNode("StaffRoom");
    EXPECT_TRUE(room->Find("Locked")->ActiveSelf());
    EXPECT_FALSE(room->Find("Room")->ActiveSelf());
    EnterStaffRoom();  // onto its hire spot: nothing while it is shut
    EXPECT_EQ(Pool(), std::vector<std::string>{UIPanel::GamingPanel});
    LeaveStaffRoom();

    Desk(1)->BuyFacility(Desk(1)->allBuyTeams[0].Get());
    RunUntil(Now(), 0.05);
    EXPECT_FALSE(room->Find("Locked")->ActiveSelf());
    EXPECT_TRUE(room->Find("Room")->ActiveSelf());
    EXPECT_TRUE(GameData::IsBuildingUnlocked(LevelData::GetHRRoomData(1)));
    EnterStaffRoom();
    EXPECT_EQ(Pool(), (std::vector<std::string>{UIPanel::GamingPanel, UIPanel::HirePanel}));
    EXPECT_EQ(PlayerController::Instance()->curHrRoom->index, 1);
    LeaveStaffRoom();
    EXPECT_EQ(Pool(), std::vector<std::string>{UIPanel::GamingPanel});
}

TEST_F(HirePanelTest, LabelsShowTheSavedLevelsAndTheNextPrices) {
    struct Case {
        int hire, stamina, speed;
        const char* labels;
        int levelsDone = 0;
    };
    // Level 4 is the second tier: a piece is worth 8, an upgrade level 20 pieces.
    for (const Case& c : {Case{1, 1, 1, "LV.1 LV.1 100 LV.1 100"}, Case{2, 4, 7, "LV.2 LV.4 400 LV.7 700"},
                          Case{2, 4, 7, "LV.2 LV.4 640 LV.7 1.12K", 3}}) {
        SCOPED_TRACE(WithLevels(c.hire, c.stamina, c.speed));
        rt.GetWorld().UnloadScene();
        store = engine::MemoryStore();
        GameData::SetCurGameLevel(c.levelsDone);
        GameData::SetHireLevel(c.hire);
        GameData::SetStaminaLevel(c.stamina);
        GameData::SetSpeedLevel(c.speed);
        GameData::SetPlayerMoney(1234);
        BuildStaffedHotel(0, 3, 3);
        EnterStaffRoom();
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Panel()->mMoneyAmount->text, "1.23K");
    }
}

TEST_F(HirePanelTest, HireLimitsOfTheTwoStaffRooms) {
    // Room 0 stops offering hiring above hire level 3; room 1 from the number of listed stations.
    struct Case {
        int room, stations, hireLevel;
        bool shown;
    };
    const Case cases[] = {
        {0, 6, 1, true}, {0, 6, 3, true},  {0, 6, 4, false}, {0, 6, 9, false},
        {1, 6, 4, true}, {1, 6, 5, true},  {1, 6, 6, false}, {1, 3, 3, false},
        {1, 3, 2, true}, {2, 6, 12, true},  // any other room: never hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("room " + std::to_string(c.room) + ", " + std::to_string(c.stations) +
                     " stations, level " + std::to_string(c.hireLevel));
        rt.GetWorld().UnloadScene();
        store = engine::MemoryStore();
        GameData::SetHireLevel(c.hireLevel);
        BuildStaffedHotel(c.room, c.stations, c.stations);
        EnterStaffRoom();
        EXPECT_EQ(HireShown(), c.shown);
        EXPECT_EQ(Panel()->mHireDone->ActiveSelf(), !c.shown);  // the "staff complete" card in its place
    }
}

TEST_F(HirePanelTest, HiringInRoomZeroFromLevelThreePlacesAClerkAndHidesTheButton) {
    GameData::SetHireLevel(3);
    BuildStaffedHotel(0, 4, 4);
    ASSERT_EQ(Clerks(), 2);  // the two of earlier runs
    EnterStaffRoom();
    ASSERT_TRUE(HireShown());
    EXPECT_FALSE(ViewHirePanel::IsGreyed(Panel()->mHireBtn));
    EXPECT_EQ(Panel()->mHireNote->text, "FREE");
    Panel()->mHireBtn->Click();
    EXPECT_EQ(GameData::HireLevel(), 4);
    EXPECT_EQ(Clerks(), 3);
    EXPECT_NE(Desk(2)->Worker(), nullptr);
    EXPECT_NE(Desk(2)->Worker()->GetComponent<Clerk>(), nullptr);
    EXPECT_FALSE(HireShown());
    EXPECT_EQ(Panel()->mHireLevel->text, "LV.4");
    EXPECT_EQ(GameData::PlayerMoney(), 0);  // hiring is free

    LeaveStaffRoom();
    EnterStaffRoom();  // the next panel applies the limit anew
    EXPECT_FALSE(HireShown());
}

TEST_F(HirePanelTest, HiringInRoomOneWithSixStationsStopsAtHireLevelSix) {
    GameData::SetHireLevel(4);
    BuildStaffedHotel(1, 6, 6);
    EnterStaffRoom();
    Panel()->mHireBtn->Click();
    EXPECT_EQ(GameData::HireLevel(), 5);
    EXPECT_TRUE(HireShown());
    Panel()->mHireBtn->Click();
    EXPECT_EQ(GameData::HireLevel(), 6);
    EXPECT_FALSE(HireShown());
    EXPECT_EQ(Clerks(), 5);
}

TEST_F(HirePanelTest, HireWhileEveryOpenStationHasAWorkerChangesNothing) {
    // Two of three stations bought, both staffed (one by the clerk of an earlier run, one by
    // the avatar); the third is not bought.
    GameData::SetHireLevel(2);
    GameData::SetPlayerMoney(500);
    BuildStaffedHotel(0, 3, 2);
    Desk(1)->EnterWorkLocation(PlayerController::Instance()->GetNode());
    EnterStaffRoom();
    ASSERT_EQ(Clerks(), 1);
    const std::string before = Labels();
    EXPECT_TRUE(ViewHirePanel::IsGreyed(Panel()->mHireBtn));  // nothing to hire onto
    EXPECT_EQ(Panel()->mHireNote->text, "FULL");

    Panel()->mHireBtn->onClick.Invoke();  // even past the greyed look
    EXPECT_EQ(GameData::HireLevel(), 2);
    EXPECT_EQ(Clerks(), 1);
    EXPECT_EQ(Labels(), before);
    EXPECT_EQ(GameData::PlayerMoney(), 500);
    EXPECT_TRUE(HireShown());
}

TEST_F(HirePanelTest, StaminaTakesItsPriceFromTheBankedMoneyUntilItCannotPay) {
    GameData::SetPlayerMoney(250);
    GameData::SetStaminaLevel(2);
    BuildStaffedHotel(0, 2, 2);
    EnterStaffRoom();
    EXPECT_FALSE(ViewHirePanel::IsGreyed(Panel()->mStaminaBtn));
    Panel()->mStaminaBtn->Click();
    EXPECT_EQ(GameData::PlayerMoney(), 50);
    EXPECT_EQ(GameData::StaminaLevel(), 3);
    EXPECT_EQ(Panel()->mStaminaLevel->text, "LV.3");
    EXPECT_EQ(Panel()->mStaminaCost->text, "300");
    EXPECT_EQ(Panel()->mMoneyAmount->text, "50");
    EXPECT_EQ(Staff()->StaminaLevel(), 3);  // the staff manager refreshed
    EXPECT_TRUE(ViewHirePanel::IsGreyed(Panel()->mStaminaBtn));
    EXPECT_TRUE(ViewHirePanel::IsGreyed(Panel()->mSpeedBtn));  // 50 < 100 too

    Panel()->mStaminaBtn->onClick.Invoke();  // 50 < 300, greyed or not
    EXPECT_EQ(GameData::PlayerMoney(), 50);
    EXPECT_EQ(GameData::StaminaLevel(), 3);
    EXPECT_EQ(Panel()->mStaminaCost->text, "300");
}

TEST_F(HirePanelTest, MoneyEqualToThePriceBuysTheUpgradeAndLeavesNothing) {
    struct Case {
        const char* name;
        int level;
    };
    for (const Case& c : {Case{"stamina", 3}, Case{"speed", 5}}) {
        SCOPED_TRACE(c.name);
        rt.GetWorld().UnloadScene();
        store = engine::MemoryStore();
        const bool stamina = std::string(c.name) == "stamina";
        if (stamina) {
            GameData::SetStaminaLevel(c.level);
        } else {
            GameData::SetSpeedLevel(c.level);
        }
        GameData::SetPlayerMoney(c.level * 100);
        BuildStaffedHotel(0, 2, 2);
        EnterStaffRoom();
        (stamina ? Panel()->mStaminaBtn : Panel()->mSpeedBtn)->Click();
        EXPECT_EQ(GameData::PlayerMoney(), 0);
        EXPECT_EQ(stamina ? GameData::StaminaLevel() : GameData::SpeedLevel(), c.level + 1);
        EXPECT_EQ(stamina ? GameData::SpeedLevel() : GameData::StaminaLevel(),
                  1);  // the other one is untouched
        EXPECT_EQ((stamina ? Panel()->mStaminaLevel : Panel()->mSpeedLevel)->text,
                  "LV." + std::to_string(c.level + 1));
    }
}

TEST_F(HirePanelTest, UpgradesReachTheClerksAtWork) {
    GameData::SetHireLevel(2);
    GameData::SetPlayerMoney(300);
    BuildStaffedHotel(0, 2, 2);
    Clerk* clerk = rt.GetWorld().FindFirst<Clerk>();
    ASSERT_NE(clerk, nullptr);
    const float period = clerk->Stamina();
    EnterStaffRoom();
    Panel()->mStaminaBtn->Click();
    Panel()->mSpeedBtn->Click();
    EXPECT_EQ(GameData::PlayerMoney(), 100);
    EXPECT_FLOAT_EQ(clerk->Stamina(), period + Clerk::kStaminaSecondsPerLevel);
    EXPECT_FLOAT_EQ(clerk->WorkSpeed(), 1.0f + Clerk::kSpeedPerLevel);
    // A clerk hired now starts with both levels.
    Panel()->mHireBtn->Click();
    Clerk* second = Desk(1)->Worker()->GetComponent<Clerk>();
    ASSERT_NE(second, nullptr);
    Frame();
    EXPECT_EQ(second->StaminaLevel(), 2);
    EXPECT_FLOAT_EQ(second->WorkSpeed(), 1.0f + Clerk::kSpeedPerLevel);
    EXPECT_FLOAT_EQ(second->Stamina(), period + Clerk::kStaminaSecondsPerLevel);
}

}  // namespace
