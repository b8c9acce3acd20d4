// Singleton registration, the level start-up order and the area thresholds.
#include <gtest/gtest.h>

#include "engine/nav/navigation.h"
#include "game/core/game_data.h"
#include "game/core/launch.h"
#include "game/core/level_manager.h"
#include "game/core/publisher_services.h"
#include "game/facilities/room_area.h"
#include "test_support.h"

namespace {

// Shared by the recording classes below. It is global because the scene data creates the
// components by type name, which leaves the test no way to hand them a list.
std::vector<std::string> gSteps;

/// A facility that records its start-up call.
class StepFacility : public BaseFacility {
public:
    void Init() override { gSteps.push_back("Init " + GetNode()->Name()); }
};

/// A station for the clerk list: open and staffed as configured.
class StepStation : public engine::Component, public INeedClerk {
public:
    bool open = true;
    bool staffed = false;
    bool HasClerk() const override { return staffed; }
    bool IsEnabled() const override { return open; }
    void EnterWorkLocation(engine::Node*) override { staffed = true; }
    void ExitWorkLocation() override { staffed = false; }
    // Declared fields can be set by name from the scene data, as the areas' key is in BuildLevel.
    // The stations keep their defaults there, open and without a clerk.
    static void DeclareFields(engine::FieldList<StepStation>& f) {
        f.Field("open", &StepStation::open).Field("staffed", &StepStation::staffed);
    }
};

/// The staff's start-up: sees how many stations the level already lists.
class StepStaff : public engine::Component, public IStaffStartup {
public:
    void Init() override {
        // The count is taken at the moment the staff start, so it shows whether the stations were
        // listed before that. It also needs the manager to be registered by then.
        gSteps.push_back("Staff sees " + std::to_string(LevelManager::Instance()->mNeedClerkArray.size()) + " stations");
    }
};

// Stands in for the real navigation and records only the rescan; the per-step calls do nothing, so
// they add no entries to the order being tested.
class StepNavigation : public engine::Navigation {
public:
    void Rescan() override { gSteps.push_back("Rescan"); }
    void BeginStep(float) override {}
    void AwaitStep() override {}
    void EndStep() override {}
};

/// A room area whose rooms are just a count of turns.
class CountingArea : public RoomArea {
public:
    // The store key the area is saved under. The scene data overrides it for the second area, so
    // one class serves for both.
    std::string key = "CoffeeRoomArea";
    // Counted apart, so a test can tell an area opened twice from one that was locked first and
    // then opened.
    int unlocks = 0, locks = 0;
    static void DeclareFields(engine::FieldList<CountingArea>& f) { f.Field("key", &CountingArea::key); }

protected:
    std::string Key() const override { return key; }
    void TurnRooms(bool rUnlocked) override { (rUnlocked ? unlocks : locks)++; }
    std::vector<engine::Node*> RoomNodes() const override { return {}; }
};

}  // namespace

// Registration lets Build create these types from the names in its JSON. StepNavigation is not
// among them because it is no component: the test hands it to the runtime itself.
ENGINE_COMPONENT(StepFacility);
ENGINE_COMPONENT(StepStation);
ENGINE_COMPONENT(StepStaff);
ENGINE_COMPONENT(CountingArea);

namespace {

class LevelManagerTest : public GameTest {
protected:
    // The list outlives each test, so entries from an earlier one would otherwise lead the next
    // order.
    LevelManagerTest() { gSteps.clear(); }
    // rStations is pasted into the scene as JSON text, so it must be a valid array of paths, which
    // start from the Level node. Hidden is inactive on purpose: its facility should not be
    // started.
    engine::Node* BuildLevel(const std::string& rStations = R"(["../S0", "../S1", "../S2"])") {
        return Build(R"({"name": "Hotel", "children": [
            {"name": "Desk", "components": [{"type": "StepFacility"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "StepFacility"}]},
            {"name": "Sofa", "components": [{"type": "StepFacility"}]},
            {"name": "S0", "components": [{"type": "StepStation"}]},
            {"name": "S1", "components": [{"type": "StepStation"}]},
            {"name": "S2", "components": [{"type": "StepStation"}]},
            {"name": "Staff", "components": [{"type": "StepStaff"}]},
            {"name": "Coffee", "components": [{"type": "CountingArea", "key": "CoffeeRoomArea"}]},
            {"name": "Rooms", "components": [{"type": "CountingArea", "key": "HotelRoomArea"}]},
            {"name": "Level", "components": [{"type": "LevelManager", "mNeedClerkObjs": )" +
                     rStations + R"(, "coffeeRoomArea": "../Coffee", "hotelRoomArea": "../Rooms"}]}]})");
    }
    CountingArea* Area(const char* rName) { return World().FindNode(rName)->GetComponent<CountingArea>(); }
};

// The expected list shows three of the steps directly. Listing the stations leaves no entry of its
// own and is seen in the staff's count of 3. Hidden does not appear, and the rescan comes after
// everything else.
TEST_F(LevelManagerTest, StartUpRunsItsFourStepsInOrder) {
    // Set before the first frame, since that is when the manager starts and asks for the rescan.
    rt.SetNavigation(std::make_unique<StepNavigation>());
    BuildLevel();
    Frame(0.001f);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"Init Desk", "Init Sofa", "Staff sees 3 stations", "Rescan"}));
}

// S0 is not open and S1 has a clerk, so the third station is the answer. Once that is staffed as
// well there is none left, and the caller gets null.
TEST_F(LevelManagerTest, NextStationForAClerkSkipsUnboughtAndStaffed) {
    BuildLevel();
    Frame(0.001f);
    auto station = [&](const char* n) { return World().FindNode(n)->GetComponent<StepStation>(); };
    station("S0")->open = false;
    station("S1")->staffed = true;
    EXPECT_EQ(LevelManager::Instance()->GetANeedClerkFacility(), station("S2"));
    station("S2")->staffed = true;
    EXPECT_EQ(LevelManager::Instance()->GetANeedClerkFacility(), nullptr);
}

TEST_F(LevelManagerTest, AreasOpenAtTheirThresholdsOnceAndStayOpenAfterRestart) {
    GameData::SetPlayerTotalEarnMoney(450);
    BuildLevel();
    Frame(0.02f);  // start, then the first fixed step
    EXPECT_TRUE(GameData::IsBuildingUnlocked("CoffeeRoomArea"));
    EXPECT_FALSE(GameData::IsBuildingUnlocked("HotelRoomArea"));
    EXPECT_EQ(Area("Coffee")->unlocks, 1);
    // One piece of 5 short of the 500 that opens the rooms, so the threshold is tested from both
    // sides.
    GameData::SetPlayerTotalEarnMoney(495);
    Frame(0.02f);
    EXPECT_FALSE(GameData::IsBuildingUnlocked("HotelRoomArea"));
    GameData::SetPlayerTotalEarnMoney(500);
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_TRUE(GameData::IsBuildingUnlocked("HotelRoomArea"));
    EXPECT_EQ(Area("Rooms")->unlocks, 1);   // later steps do nothing
    EXPECT_EQ(Area("Coffee")->unlocks, 1);

    // A later run: both areas open on start, without any earnings test.
    World().UnloadScene();
    // With no earnings left, only the flags saved by the first run can open the areas. Unloading
    // the scene leaves the store as it was.
    GameData::SetPlayerTotalEarnMoney(0);
    BuildLevel();
    // Shorter than the 0.02 s frames above that reach a fixed step, so the areas have to open
    // during start-up.
    Frame(0.001f);
    // These are new objects in a new scene, so their counts began at 0 and 1 means a single turn.
    EXPECT_EQ(Area("Coffee")->unlocks, 1);
    EXPECT_EQ(Area("Rooms")->unlocks, 1);
    // A saved area is opened directly, without being shown locked first.
    EXPECT_EQ(Area("Coffee")->locks, 0);
}

TEST_F(LevelManagerTest, SecondManagerRemovesItsOwnNodeAndLaterSceneTakesOver) {
    engine::Node* first = Build(R"({"name": "L1", "components": [{"type": "LevelManager"}]})");
    engine::Node* second = Build(R"({"name": "L2", "components": [{"type": "LevelManager"}]})");
    // The first manager registers as soon as it is built, before any frame, and the second does
    // not displace it.
    EXPECT_EQ(LevelManager::Instance(), first->GetComponent<LevelManager>());
    // A handle turns false once its node is destroyed, whereas the plain pointer could not be
    // tested after that.
    engine::Handle<engine::Node> hSecond = second;
    Frame(0.001f);
    EXPECT_FALSE(hSecond);  // gone at the end of that frame
    World().UnloadScene();
    EXPECT_EQ(LevelManager::Instance(), nullptr);  // a destroyed instance counts as absent
    engine::Node* third = Build(R"({"name": "L3", "components": [{"type": "LevelManager"}]})");
    EXPECT_EQ(LevelManager::Instance(), third->GetComponent<LevelManager>());
}

TEST_F(LevelManagerTest, LaunchSetsUpThePublisherOnceAndLoadsTheHotel) {
    // New services for this test, so the set-up seen below comes from this launch and not from an
    // earlier one.
    PublisherServices::SetCurrent(std::make_unique<LocalPublisherServices>());
    rt.Scenes().LoadNow(World(), 0);
    // Already true before the first frame: loading the launch scene is enough to set the services
    // up.
    EXPECT_TRUE(PublisherServices::Current().IsSetUp());
    EXPECT_TRUE(LogHas("Publisher services set up"));
    Frame(0.001f);  // Launch starts and asks for the hotel; the load happens at frame end
    EXPECT_EQ(rt.Scenes().ActiveSceneIndex(), 1);
    // The hotel brings its own manager, and the launch scene's node is gone, so the hotel replaced
    // that scene instead of joining it.
    EXPECT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(World().FindNode("Launch"), nullptr);
}

}  // namespace
