// Areas, zones, conditions and doors: the coffee and hotel rooms open at 400 and 500 total
// earnings and stay open, a zone opens on ⌊0.6 × n⌋ bought teams and keeps its own pad's part
// payment across a restart, the first step is saved once, and doors open for people only.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/facilities/areas/door.h"
#include "game/facilities/areas/room_areas.h"
#include "game/facilities/areas/zone_conditions.h"
#include "game/facilities/areas/zones.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "test_support.h"

namespace {

using engine::Vec3;

// Common ground for the area, zone, first-step and door tests. The purchase-team helpers expect a
// scene whose root is named "Hotel".
class AreasTest : public GameTest {
protected:
    // The path must exist, as the result is used unchecked. ActiveSelf is the node's own flag, so
    // a node under a hidden parent can still read as active.
    bool Active(const std::string& rPath) { return World().FindPath(rPath)->ActiveSelf(); }
    // Ends a run by dropping the scene while leaving the saved data alone. A test then builds the
    // scene again to play the next run; one that needs a fresh save must also replace the store.
    void Restart() {
        World().UnloadScene();
        Frame();
    }
    /// rCount purchase teams T0.. under a node "Teams" (each a plain node with its BuyTeam).
    static std::string TeamsJson(int rCount) {
        std::string teams;
        for (int i = 0; i < rCount; ++i)
            teams += std::string(i ? ", " : "") + R"({"name": "T)" + std::to_string(i) +
                     R"(", "components": [{"type": "BuyTeam"}]})";
        return R"({"name": "Teams", "children": [)" + teams + "]}";
    }
    // References are written from a node beside "Teams": two teams give ["../Teams/T0",
    // "../Teams/T1"], and none gives an empty list.
    static std::string TeamRefs(int rCount) {
        std::string refs;
        for (int i = 0; i < rCount; ++i)
            refs += std::string(i ? ", " : "") + "\"../Teams/T" + std::to_string(i) + "\"";
        return "[" + refs + "]";
    }
    BuyTeam* Team(int rIndex) {
        return World().FindPath("Hotel/Teams/T" + std::to_string(rIndex))->GetComponent<BuyTeam>();
    }
};

// --- room areas through the level's earnings test ---------------------------------------------

class RoomAreaTest : public AreasTest {
protected:
    /// The level with a coffee room area and a hotel room area, one room each; every room
    /// shows "Locked" while shut and "Teams" once open.
    void BuildLevel() {
        // Makes one room's JSON. The name of the index field is a parameter because the two room
        // types call it differently; the index itself is 0 for both.
        auto room = [](const char* rName, const char* rType, const char* rIndex) {
            return std::string(R"({"name": ")") + rName + R"(", "components": [{"type": ")" + rType +
                   R"(", ")" + rIndex +
                   R"(": 0}, {"type": "UnlockTeam", "hideArray": ["Locked"], "showArray": ["Teams"]}],
                "children": [{"name": "Locked"}, {"name": "Teams"}]})";
        };
        Build(std::string(R"({"name": "Hotel", "children": [
            {"name": "Level", "components": [{"type": "LevelManager", "coffeeRoomArea": "../CoffeeArea", "hotelRoomArea": "../HotelArea"}]},
            {"name": "CoffeeArea", "components": [{"type": "CoffeeRoomArea", "allCoffeeRooms": ["../Cafe"]}]},
            {"name": "HotelArea", "components": [{"type": "HotelRoomArea", "hotelRooms": ["../Suite"]}]}, )") +
              room("Cafe", "CoffeeRoom", "coffeeIndex") + ", " + room("Suite", "HotelRoom", "hotelIndex") +
              "]}");
        // A one-millisecond frame starts the components without reaching a fixed step, so tests
        // can look at the state at start before they call Step.
        Frame(0.001f);
    }
    // Both halves must hold, so a room that shows its teams but keeps its locked cover does not
    // count as open.
    bool CafeOpen() { return Active("Hotel/Cafe/Teams") && !Active("Hotel/Cafe/Locked"); }
    bool SuiteOpen() { return Active("Hotel/Suite/Teams") && !Active("Hotel/Suite/Locked"); }
};

TEST_F(RoomAreaTest, TheLevelTakesBothAreas) {
    BuildLevel();
    // The JSON names nodes by path, while the level's fields must end up holding the area
    // components on those nodes.
    auto* level = World().FindPath("Hotel/Level")->GetComponent<LevelManager>();
    EXPECT_EQ(level->coffeeRoomArea.Get(),
              World().FindPath("Hotel/CoffeeArea")->GetComponent<CoffeeRoomArea>());
    EXPECT_EQ(level->hotelRoomArea.Get(), World().FindPath("Hotel/HotelArea")->GetComponent<HotelRoomArea>());
}

TEST_F(RoomAreaTest, TotalEarningsOpenTheCoffeeRoomsAt400AndTheHotelRoomsAt500ForGood) {
    BuildLevel();
    struct Case {
        int earnings;
        bool coffee, hotel;
    };
    // Each threshold is tried one below and exactly at its value. The amounts rise within a single
    // scene, because an area that has opened does not shut again.
    for (const Case& c : {Case{0, false, false}, Case{399, false, false}, Case{400, true, false},
                          Case{499, true, false}, Case{500, true, true}}) {
        SCOPED_TRACE(c.earnings);
        GameData::SetPlayerTotalEarnMoney(c.earnings);
        Step();
        EXPECT_EQ(CafeOpen(), c.coffee);
        EXPECT_EQ(GameData::IsBuildingUnlocked("CoffeeRoomArea"), c.coffee);
        EXPECT_EQ(SuiteOpen(), c.hotel);
        EXPECT_EQ(GameData::IsBuildingUnlocked("HotelRoomArea"), c.hotel);
    }
    // A later run opens both at start, whatever the earnings say.
    Restart();
    // With earnings back at zero and no step after the build, only the saved flags can open the
    // rooms.
    GameData::SetPlayerTotalEarnMoney(0);
    BuildLevel();
    EXPECT_TRUE(CafeOpen());
    EXPECT_TRUE(SuiteOpen());
}

// --- zones ----------------------------------------------------------------------------------

TEST(ZoneCondition, NeedsTheFloorOfSixTenthsOfItsTeams) {
    struct Case {
        size_t teams;
        int needed;
    };
    // 0.6 × 2 = 1.2 gives 1 and 0.6 × 4 = 2.4 gives 2. For 5 and 10 the product is a whole number,
    // so a rounding error just below it would show up as 2 or 5.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{4, 2}, Case{5, 3}, Case{10, 6}})
        EXPECT_EQ(BoughtShareCondition::Needed(c.teams), c.needed) << c.teams << " teams";
}

// Runs every test once per zone type, and derives the other names from that type: "SecondZone"
// gives the condition "SecondZoneUnlockCondition", the save key "SecondZone" and the team key
// "SecondZoneTeam".
class ZoneTest : public AreasTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string ZoneType() const { return GetParam(); }
    std::string ConditionType() const { return ZoneType() + "UnlockCondition"; }
    /// The zone over rTeams listed teams: "Cover" shows while shut, "Wing" once open; its own
    /// pad (price 60) buys "Gate".
    void BuildZone(int rTeams) {
        // The zone node carries four components: the zone, its show and hide lists, the condition
        // over the listed teams, and a BuyTeam of its own. That last one is not among the teams
        // the condition counts.
        Build(std::string(R"({"name": "Hotel", "children": [)") + TeamsJson(rTeams) + R"(,
            {"name": "Zone", "components": [
                {"type": ")" +
              ZoneType() + R"("},
                {"type": "UnlockTeam", "hideArray": ["Cover"], "showArray": ["Wing"]},
                {"type": ")" +
              ConditionType() + R"(", "allBuyTeams": )" + TeamRefs(rTeams) + R"(},
                {"type": "BuyTeam", "buyLocation": "Wing/Pad", "hideArray": ["Wing/Pad"], "showArray": ["Wing/Gate"]}],
             "children": [{"name": "Cover"}, {"name": "Wing", "children": [
                {"prefab": "Prefabs/BuyPad", "name": "Pad", "components": [{"type": "BuyLocation", "Amount": 60, "mTargetAmount": 60}]},
                {"name": "Gate", "active": false, "scale": [0, 0, 0]}]}]}]})");
        Frame(0.001f);
    }
    Zone* TheZone() { return World().FindPath("Hotel/Zone")->GetComponent<Zone>(); }
    BuyLocation* Pad() { return World().FindPath("Hotel/Zone/Wing/Pad")->GetComponent<BuyLocation>(); }
    bool Open() { return Active("Hotel/Zone/Wing") && !Active("Hotel/Zone/Cover"); }
    std::string Key() const { return ZoneType(); }
    std::string TeamKey() const { return ZoneType() + "Team"; }
};

TEST_P(ZoneTest, OpensOnTheStepTheThirdOfFiveTeamsIsBoughtAndOffersItsOwnTeam) {
    BuildZone(5);
    EXPECT_FALSE(Open());
    // Teams 0, 3 and 4 are bought, with a gap between them, so it is the number bought that
    // matters and not which ones.
    Team(0)->BuyStage();
    Team(3)->BuyStage();
    // Two of five is below the three needed, and several steps rule out a zone that merely opens
    // late.
    Step(3);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(GameData::IsBuildingUnlocked(Key()));
    Team(4)->BuyStage();
    Step();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(GameData::IsBuildingUnlocked(Key()));
    // Its own team, set up in the same step: the pad waits for its price under the team key.
    EXPECT_EQ(Pad()->DataMoneyName(), TeamKey() + "_Money");
    EXPECT_TRUE(Active("Hotel/Zone/Wing/Pad"));
    EXPECT_FALSE(TheZone()->IsTeamBought());
    TheZone()->BuyFacility(nullptr);  // the pad paid
    EXPECT_TRUE(TheZone()->IsTeamBought());
    EXPECT_TRUE(GameData::IsBuildingUnlocked(TeamKey()));
    EXPECT_TRUE(Active("Hotel/Zone/Wing/Gate"));
}

TEST_P(ZoneTest, AZoneOpenedInPlayKeepsItsPadsPartPaymentAcrossARestart) {
    BuildZone(2);
    // Two teams need ⌊1.2⌋ = 1, so any single purchase opens the zone, here the second team's.
    Team(1)->BuyStage();
    Step();
    ASSERT_TRUE(Open());
    // The stored figure is what is still owed, not what was paid, so the rebuilt pad must show an
    // Amount of 25.
    GameData::SetTeamBuyMoney(TeamKey() + "_Money", 25);  // 35 of 60 paid before the run ends

    Restart();
    BuildZone(2);  // no team of the condition is bought in this run: the flag opens it
    EXPECT_TRUE(Open());
    EXPECT_EQ(Pad()->Amount, 25);
    EXPECT_FALSE(TheZone()->IsTeamBought());
    TheZone()->BuyFacility(nullptr);

    // A second restart checks the other flag: the zone's own team is now bought, so its pad is
    // hidden from the start.
    Restart();
    BuildZone(2);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(TheZone()->IsTeamBought());
    EXPECT_FALSE(Active("Hotel/Zone/Wing/Pad"));
}

TEST_P(ZoneTest, AConditionOfFewerThanTwoTeamsIsMetAtOnce) {
    for (int teams : {0, 1}) {
        SCOPED_TRACE(teams);
        Restart();
        // The previous case saved the zone as open; without an empty store this one would open at
        // start and fail the first check.
        store = engine::MemoryStore();
        BuildZone(teams);
        EXPECT_FALSE(Open());  // shut at start: the condition is judged on the fixed step
        Step();
        EXPECT_TRUE(Open());
    }
}

TEST_P(ZoneTest, TheConditionCountsBoughtTeamsAgainstItsShare) {
    struct Case {
        int teams, bought;
        bool met;
    };
    // Each team count is tried one purchase below its share and exactly at it: 1 and 2 of 4, 2 and
    // 3 of 5, 5 and 6 of 10.
    for (const Case& c : {Case{4, 1, false}, Case{4, 2, true}, Case{5, 2, false}, Case{5, 3, true},
                          Case{10, 5, false}, Case{10, 6, true}}) {
        SCOPED_TRACE(std::to_string(c.bought) + " of " + std::to_string(c.teams));
        Restart();
        store = engine::MemoryStore();
        BuildZone(c.teams);
        for (int i = 0; i < c.bought; ++i) Team(i)->BuyStage();
        // The condition is asked directly, with no step taken, so the answer does not depend on
        // the zone acting on it. Looking it up by the base type finds either zone's condition.
        EXPECT_EQ(World().FindPath("Hotel/Zone")->GetComponent<UnlockCondition>()->JudgeCondition(), c.met);
    }
}

TEST_P(ZoneTest, AZoneWithoutAConditionOpensOnlyFromItsSavedFlag) {
    auto build = [&] {
        Build(std::string(R"({"name": "Hotel", "children": [{"name": "Zone", "components": [{"type": ")") +
              ZoneType() +
              R"("}, {"type": "UnlockTeam", "hideArray": ["Cover"], "showArray": ["Wing"]},
                {"type": "BuyTeam", "buyLocation": "Wing/Pad", "hideArray": ["Wing/Pad"]}],
             "children": [{"name": "Cover"}, {"name": "Wing", "children": [{"prefab": "Prefabs/BuyPad", "name": "Pad"}]}]}]})");
        Frame(0.001f);
    };
    build();
    // A missing condition never opens the zone, unlike a condition with an empty team list, which
    // is met on the first step.
    Step(3);
    EXPECT_FALSE(Open());
    Restart();
    // The flag is saved before the build, because the zone has to find it when it starts.
    GameData::BuildingUnlock(Key());
    build();
    EXPECT_TRUE(Open());
}

// Each name is also used as a component type in the JSON, so a zone added here needs its own type
// and one with "UnlockCondition" appended.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneTest, ::testing::Values("SecondZone", "ThirdZone"));

// --- the first step ---------------------------------------------------------------------------

TEST_F(AreasTest, TheFirstStepShowsItsObjectsOnTheStepTheDeskIsBoughtAndFromTheStartLater) {
    auto build = [&] {
        Build(R"({"name": "Hotel", "children": [
            {"name": "Desk", "components": [{"type": "BuyTeam"}]},
            {"name": "Arrow"},
            {"name": "Step", "components": [{"type": "CheckFacilityUnlockCondition", "buyTeam": "../Desk", "unlockObjs": ["../Arrow"]}]}]})");
        Frame(0.001f);
    };
    build();
    // The arrow's JSON leaves it active, so it is the step component that hides it at start.
    EXPECT_FALSE(Active("Hotel/Arrow"));
    Step(5);
    EXPECT_FALSE(Active("Hotel/Arrow"));
    EXPECT_FALSE(GameData::IsFinishFistStep());
    World().FindPath("Hotel/Desk")->GetComponent<BuyTeam>()->BuyStage();
    Step();
    EXPECT_TRUE(GameData::IsFinishFistStep());
    EXPECT_TRUE(Active("Hotel/Arrow"));

    Restart();
    build();
    // The new desk has not been bought and no step has run, so the arrow can only be showing
    // because of the saved first step.
    EXPECT_TRUE(Active("Hotel/Arrow"));
}

// --- doors ------------------------------------------------------------------------------------

TEST_F(AreasTest, ADoorOpensForThePlayerAndGuestsOnly) {
    struct Case {
        const char* layer;
        bool opens;
    };
    for (const Case& c : {Case{"Player", true}, Case{"Guest", true}, Case{"Clerk", false},
                          Case{"Obstacle", false}, Case{"Floor", false}}) {
        SCOPED_TRACE(c.layer);
        // Each layer gets a fresh scene; otherwise the lookup by name could find an earlier door
        // whose trigger count is no longer zero.
        Restart();
        Build(R"({"name": "Door", "layer": "Door", "components": [{"type": "Door", "doorType": "SingleSlide"},
            {"type": "Animator", "rig": "Door"}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}]})");
        engine::Node* body =
            Build(std::string(R"({"name": "Body", "layer": ")") + c.layer + R"(", "position": [8, 0, 0],
            "components": [{"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "SphereCollider", "radius": 0.3}]})");
        // The body first spends two steps 8 units away, outside the 2-unit trigger box, so the
        // move to the origin is a real entry into it.
        Step(2);
        body->SetPosition(Vec3(0, 0, 0));
        Step(2);
        auto* animator = World().FindNode("Door")->GetComponent<engine::Animator>();
        EXPECT_EQ(animator->TriggerCount(Door::kOpenTrigger) > 0, c.opens);
        EXPECT_EQ(animator->GetBool("Slide"), c.opens);  // a slide door says so on opening
    }
}

TEST_F(AreasTest, AGuestWalkingIntoADoorOpensIt) {
    Build(R"({"prefab": "Prefabs/Door", "name": "Door"})");
    // Both objects come from prefabs, so this checks the layers and colliders they are set up
    // with, where the test above spells out its own.
    engine::Node* guest = Build(R"({"prefab": "Prefabs/Guest", "name": "Visitor", "position": [0, 0, -6]})");
    Step(2);
    auto* animator = World().FindNode("Door")->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->TriggerCount(Door::kOpenTrigger), 0);
    guest->SetPosition(Vec3(0, 0, -0.5f));
    Step(2);
    // Exactly one trigger, although the guest stays at the door for two steps: standing there does
    // not open it again.
    EXPECT_EQ(animator->TriggerCount(Door::kOpenTrigger), 1);
    EXPECT_FALSE(animator->GetBool("Slide"));  // a push door swings
}

}  // namespace
