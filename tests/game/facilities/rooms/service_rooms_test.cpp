// Service rooms: teams restored from the save with their spots in team order and partly paid
// pads resumed, a bought team adding exactly its own active spots once, the hotel room that
// calls area-1 guests one a step only once its second team is bought and is paid at the bed,
// counters paying when they send, and the free spot every counter of a room is offered.
#include <gtest/gtest.h>

#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/facilities/rooms/service_rooms.h"
#include "game/facilities/station_fixture.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/fly_manager.h"

namespace {

using engine::Vec3;

// Builds a JSON array in which std::to_string writes each float with six decimals and no exponent,
// so Vec3(-6, 0, 0) becomes [-6.000000, 0.000000, 0.000000].
std::string Json(Vec3 rAt) {
    return "[" + std::to_string(rAt.x) + ", " + std::to_string(rAt.y) + ", " + std::to_string(rAt.z) + "]";
}

/// A spot JSON node (hidden until its team is bought unless rShown).
std::string SpotJson(const std::string& rName, Vec3 rAt, bool rShown = false,
                     const char* rKind = "PlayLocation") {
    // The hidden part carries its own trailing comma, so the object stays valid JSON with or
    // without it. A hidden spot is both inactive and scaled to zero.
    return std::string(R"({"name": ")") + rName + R"(", )" +
           (rShown ? "" : R"("active": false, "scale": [0, 0, 0], )") + R"("position": )" + Json(rAt) +
           R"(, "components": [{"type": ")" + rKind +
           R"(", "WorkInterval": 5, "curBelongArea": "WaitArea2"}], "children": [{"name": "Hold", "position": [0, 0, 0.4]}]})";
}

/// A purchase team at rX with a 60-priced pad and two spots it shows (S0, S1), plus a spot
/// under it that no purchase shows ("Spare").
std::string TeamJson(const std::string& rName, float rX) {
    // The text starts with a comma because BuildRoom appends it after an earlier child. Spots sit
    // one unit either side of their team and teams are six units apart, so neighbouring teams'
    // spots stay clear of each other: T0's S1 at x = -5, T1's S0 at x = -1.
    return std::string(R"(, {"name": ")") + rName + R"(", "position": )" + Json(Vec3(rX, 0, 0)) +
           R"(, "components": [{"type": "BuyTeam", "buyLocation": "Pad", "hideArray": ["Pad"], "showArray": ["S0", "S1"]}],
          "children": [{"prefab": "Prefabs/BuyPad", "name": "Pad", "components": [{"type": "BuyLocation", "Amount": 60, "mTargetAmount": 60}]}, )" +
           SpotJson("S0", Vec3(-1, 0, 3)) + ", " + SpotJson("S1", Vec3(1, 0, 3)) + ", " +
           R"({"name": "Spare", "active": false, "position": [0, 0, 5], "components": [{"type": "PlayLocation"}], "children": [{"name": "Hold"}]}]})";
}

// Tests build a room, buy teams through Room()->BuyFacility and then read the result through the
// path helpers. The helpers look their node up on each call, so they keep working after Restart,
// while a pointer taken before Restart must not be used again.
class ServiceRoomTest : public StationFixture {
protected:
    /// A room of rType at (0, 0, 8) numbered 2, with teams T0..T2 side by side, a team it does
    /// not list ("Stray") and its cash pile; rMore adds children.
    void BuildRoom(const char* rType, const char* rIndexField, const std::string& rMore = "") {
        // The room kinds name their number field differently, hence rIndexField. The order in
        // allBuyTeams gives each team its index, which ends the saved key: T1 of bath room 2 is
        // BathArea_2_1. rMore lands inside the children array, so it has to begin with a comma.
        BuildStations(std::string(R"(, {"name": "Room", "position": [0, 0, 8], "components": [{"type": ")") +
                      rType + R"(", ")" + rIndexField +
                      R"(": 2, "allBuyTeams": ["T0", "T1", "T2"], "moneyLocker": "Pile"}], "children": [
            {"prefab": "Prefabs/CashPile", "name": "Pile", "position": [-9, 0, -3]})" +
                      TeamJson("T0", -6) + TeamJson("T1", 0) + TeamJson("T2", 6) + TeamJson("Stray", 12) +
                      rMore + "]}");
    }
    // Asking for the base class finds whichever room kind was built, so one set of helpers serves
    // them all.
    SpotFacility* Room() { return World().FindPath("Hotel/Room")->GetComponent<SpotFacility>(); }
    BuyTeam* Team(const std::string& rName) {
        return World().FindPath("Hotel/Room/" + rName)->GetComponent<BuyTeam>();
    }
    PlayLocation* Spot(const std::string& rPath) {
        return World().FindPath("Hotel/Room/" + rPath)->GetComponent<PlayLocation>();
    }
    BuyLocation* Pad(const std::string& rTeam) {
        return World().FindPath("Hotel/Room/" + rTeam + "/Pad")->GetComponent<BuyLocation>();
    }
    // Spot names repeat in each team, so the parent's name is put in front; the order is that of
    // the room's own list.
    std::vector<std::string> SpotPaths() {
        std::vector<std::string> out;
        for (auto& s : Room()->mAllPlayLocations)
            out.push_back(s->GetNode()->Parent()->Name() + "/" + s->GetNode()->Name());
        return out;
    }
    size_t Flights() { return FlyManager::Instance()->FlightCount(); }
    // Unloads the scene but leaves the store alone, so the next BuildRoom restores what was bought
    // before. A test that wants a clean start has to replace the store as well.
    void Restart() {
        World().UnloadScene();
        Frame();
    }
};

// The list follows the order of purchase during play but the team index after a restore, so code
// must not take a position in it as a lasting name for a spot.
TEST_F(ServiceRoomTest, ARestartRestoresBoughtTeamsWithTheirSpotsInTeamOrderAndResumesAPartPaidPad) {
    using Paths = std::vector<std::string>;
    BuildRoom("BathRoom", "shopIndex");
    // In play the third team is bought before the first, and the second is partly paid.
    Room()->BuyFacility(Team("T2"));
    Room()->BuyFacility(Team("T0"));
    // Writes the part payment straight into the store. The rebuilt pad must then show 35 in place
    // of the 60 in its JSON.
    GameData::SetTeamBuyMoney("BathArea_2_1_Money", 35);
    EXPECT_EQ(SpotPaths(), (Paths{"T2/S0", "T2/S1", "T0/S0", "T0/S1"}));
    EXPECT_TRUE(GameData::IsBuildingUnlocked("BathArea_2_0"));
    EXPECT_FALSE(GameData::IsBuildingUnlocked("BathArea_2_1"));
    EXPECT_TRUE(GameData::IsBuildingUnlocked("BathArea_2_2"));

    Restart();
    BuildRoom("BathRoom", "shopIndex");
    // Restoring goes through the teams by index and skips T1, so T0 now leads although T2 was
    // bought first.
    EXPECT_EQ(SpotPaths(), (Paths{"T0/S0", "T0/S1", "T2/S0", "T2/S1"}));
    EXPECT_TRUE(Room()->IsTeamBought(0));
    EXPECT_FALSE(Room()->IsTeamBought(1));
    EXPECT_TRUE(Room()->IsTeamBought(2));
    EXPECT_FALSE(World().FindPath("Hotel/Room/T0/Pad")->ActiveSelf());
    EXPECT_TRUE(World().FindPath("Hotel/Room/T1/Pad")->ActiveSelf());
    EXPECT_EQ(Pad("T1")->Amount, 35);
    EXPECT_EQ(Pad("T1")->DataMoneyName(), "BathArea_2_1_Money");
    // A bought team's pad gets its money key too, not just the pads still for sale.
    EXPECT_EQ(Pad("T2")->DataMoneyName(), "BathArea_2_2_Money");
    // Bought now, the second team's spots come after those known already.
    Room()->BuyFacility(Team("T1"));
    EXPECT_EQ(SpotPaths(), (Paths{"T0/S0", "T0/S1", "T2/S0", "T2/S1", "T1/S0", "T1/S1"}));
}

// The room's list is the one guests are sent by, so a spot listed twice or one never shown would
// break the choice of a free spot.
TEST_F(ServiceRoomTest, BuyingATeamAddsExactlyItsActiveSpotsOnceAndAnUnlistedTeamNothing) {
    BuildRoom("FitnessRoom", "shopIndex");
    EXPECT_TRUE(Room()->mAllPlayLocations.empty());
    Room()->BuyFacility(Team("T1"));
    ASSERT_EQ(Room()->mAllPlayLocations.size(), 2u);  // not the spare spot nobody shows
    EXPECT_EQ(Room()->mAllPlayLocations[0], Spot("T1/S0"));
    EXPECT_EQ(Room()->mAllPlayLocations[1], Spot("T1/S1"));
    // Buying the same team again must leave the list as it is.
    Room()->BuyFacility(Team("T1"));
    EXPECT_EQ(Room()->mAllPlayLocations.size(), 2u);

    // Stray is missing from allBuyTeams and so has no index to save under. The room turns the
    // purchase down whole: nothing is listed, bought or shown.
    Room()->BuyFacility(Team("Stray"));
    EXPECT_EQ(Room()->mAllPlayLocations.size(), 2u);
    EXPECT_FALSE(Team("Stray")->IsBought());
    EXPECT_FALSE(World().FindPath("Hotel/Room/Stray/S0")->ActiveSelf());
    // Index 3 is the one Stray would have had as the fourth team.
    EXPECT_FALSE(GameData::IsBuildingUnlocked("FitnessArea_2_3"));
    EXPECT_TRUE(GameData::IsBuildingUnlocked("FitnessArea_2_1"));
}

TEST_F(ServiceRoomTest, EveryKindSavesItsTeamsUnderItsOwnKeys) {
    struct Case {
        const char* type;
        const char* indexField;
        const char* key;
    };
    // Each row pairs a component type with its number field and the key expected for its second
    // team, index 1.
    for (const Case& c :
         {Case{"HotelRoom", "hotelIndex", "HotelArea_2_1"},
          Case{"CoffeeRoom", "coffeeIndex", "CoffeeArea_2_1"}, Case{"BathRoom", "shopIndex", "BathArea_2_1"},
          Case{"BurgerShop", "shopIndex", "BurgerArea_2_1"},
          Case{"FitnessRoom", "shopIndex", "FitnessArea_2_1"},
          Case{"Natatorium", "shopIndex", "NatatoriumArea_2_1"},
          Case{"SaunaRoom", "shopIndex", "SaunaArea_2_1"}}) {
        SCOPED_TRACE(c.type);
        Restart();
        // The store is emptied between unloading and building, because building is when purchases
        // are restored.
        store = engine::MemoryStore();
        BuildRoom(c.type, c.indexField);
        EXPECT_EQ(Pad("T1")->DataMoneyName(), std::string(c.key) + "_Money");
        Room()->BuyFacility(Team("T1"));
        EXPECT_TRUE(GameData::IsBuildingUnlocked(c.key));
        // A hotel room calls its guests itself, while the other kinds offer free spots to counters
        // through IMultiCheck. The cast gives null where the interface is missing.
        EXPECT_EQ(dynamic_cast<IMultiCheck*>(Room()) != nullptr, std::string(c.type) != "HotelRoom");
    }
}

// Two conditions are held apart here: free beds alone call nobody, and once the room is open it
// still takes a single guest per step, however many beds are free.
TEST_F(ServiceRoomTest, AHotelRoomCallsNobodyUntilItsSecondTeamIsBoughtThenOneGuestAStepInSpotOrder) {
    BuildRoom("HotelRoom", "hotelIndex");
    Room()->BuyFacility(Team("T0"));
    Guests(3, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue);
    Step(100);
    EXPECT_EQ(Queue(EGuestQueue::FirstWaitForHaveFun).size(), 3u);
    EXPECT_TRUE(Spot("T0/S0")->IsEmpty);
    EXPECT_TRUE(Spot("T0/S1")->IsEmpty);

    // The second team brings two more beds; the room fills its list head first, one a step.
    Room()->BuyFacility(Team("T1"));
    // Four beds are free and three guests wait, yet the queue drops only from 3 to 2.
    Step();
    EXPECT_EQ(Queue(EGuestQueue::FirstWaitForHaveFun).size(), 2u);
    EXPECT_FALSE(Spot("T0/S0")->IsEmpty);
    EXPECT_TRUE(Spot("T0/S1")->IsEmpty);
    Step();
    EXPECT_EQ(Queue(EGuestQueue::FirstWaitForHaveFun).size(), 1u);
    EXPECT_FALSE(Spot("T0/S1")->IsEmpty);
    EXPECT_TRUE(Spot("T1/S0")->IsEmpty);
    Step();
    EXPECT_TRUE(Queue(EGuestQueue::FirstWaitForHaveFun).empty());
    EXPECT_FALSE(Spot("T1/S0")->IsEmpty);
    EXPECT_TRUE(Spot("T1/S1")->IsEmpty);  // nobody left to call
}

// IsEmpty turns false when a spot is reserved and IsWorking turns true when the guest arrives. The
// two halves show which of these moments brings the money.
TEST_F(ServiceRoomTest, AHotelGuestPaysOnReachingItsBedACounterGuestWhenItIsSent) {
    BuildRoom("HotelRoom", "hotelIndex");
    Room()->BuyFacility(Team("T0"));
    // Both teams are needed, since a hotel room with only its first one calls nobody.
    Room()->BuyFacility(Team("T1"));
    Guest* guest = Guests(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue)[0];
    Step();
    PlayLocation* bed = Spot("T0/S0");
    ASSERT_FALSE(bed->IsEmpty);
    MoneyLocker* pile = Pile("Hotel/Room/Pile");
    EXPECT_EQ(Flights(), 0u);  // reserved, the guest still on its way
    ASSERT_TRUE(StepUntil([&] { return bed->IsWorking; }));
    EXPECT_EQ(bed->CurGuest(), guest);
    EXPECT_EQ(Flights(), 3u);  // paid on lying down
    // Long enough for the three flights to land, after which the pile holds the same three.
    Step(StepsPast(0.3f));
    EXPECT_EQ(pile->MoneyCount(), 3u);

    Restart();
    store = engine::MemoryStore();
    BuildRoom("CoffeeRoom", "coffeeIndex",
              Place("Prefabs/Counter", "Counter", Vec3(0, 0, -5),
                    R"(, "components": [{"type": "CheckTeam", "curBelongArea": "WaitArea1"}])"));
    // One team is enough here: the counter does the sending, so the hotel's two-team condition
    // does not apply.
    Room()->BuyFacility(Team("T0"));
    auto* counter = World().FindPath("Hotel/Room/Counter")->GetComponent<CheckTeam>();
    counter->GetComponent<BuyTeam>()->BuyStage();  // a counter the room does not list still serves
    counter->EnterWorkLocation(BuildWorker());
    Guests(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue);
    PlayLocation* seat = Spot("T0/S0");
    ASSERT_TRUE(StepUntil([&] { return !seat->IsEmpty; }));
    EXPECT_FALSE(seat->IsWorking);  // sent, not there yet
    // The hotel's three flights had landed before the restart, so these three come from this
    // guest.
    EXPECT_EQ(Flights(), 3u);       // but paid already
}

TEST_F(ServiceRoomTest, EveryCounterIsOfferedTheSameFirstFreeSpotUntilOneSendsAGuestThere) {
    BuildRoom("SaunaRoom", "shopIndex");
    // A cross cast from the room's facility base to the interface that counters use; it works
    // because the object itself implements both.
    auto* room = dynamic_cast<IMultiCheck*>(Room());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetAEmptyPlayLocation(), nullptr);  // nothing bought, no spot known
    Room()->BuyFacility(Team("T2"));
    Room()->BuyFacility(Team("T0"));
    // T2 was bought first, so its spots lead the list and are offered before T0's.
    EXPECT_EQ(room->GetAEmptyPlayLocation(), Spot("T2/S0"));
    EXPECT_EQ(room->GetAEmptyPlayLocation(), Spot("T2/S0"));  // asking reserves nothing
    // Set by hand in place of a counter's reservation, as the room looks only at this flag.
    Spot("T2/S0")->IsEmpty = false;
    EXPECT_EQ(room->GetAEmptyPlayLocation(), Spot("T2/S1"));
    for (const char* s : {"T2/S1", "T0/S0", "T0/S1"}) Spot(s)->IsEmpty = false;
    EXPECT_EQ(room->GetAEmptyPlayLocation(), nullptr);
    // Freeing the third of four spots makes it the offer again: the search starts from the head of
    // the list each time and remembers no position.
    Spot("T0/S0")->IsEmpty = true;
    EXPECT_EQ(room->GetAEmptyPlayLocation(), Spot("T0/S0"));
}

// Both counters are offered T0/S0 while it is free, so the first to send a guest must reserve it
// at once for the other to be given T0/S1.
TEST_F(ServiceRoomTest, TwoCountersOfOneRoomSendTheirGuestsToDifferentSpots) {
    BuildRoom("BurgerShop", "shopIndex",
              Place("Prefabs/Counter", "CounterA", Vec3(-4, 0, -5),
                    R"(, "components": [{"type": "CheckTeam", "curBelongArea": "WaitArea3"}])") +
                  Place("Prefabs/Counter", "CounterB", Vec3(4, 0, -5),
                        R"(, "components": [{"type": "CheckTeam", "curBelongArea": "WaitArea3"}])"));
    Room()->BuyFacility(Team("T0"));
    std::vector<CheckTeam*> counters;
    for (const char* name : {"CounterA", "CounterB"}) {
        auto* c = World().FindPath(std::string("Hotel/Room/") + name)->GetComponent<CheckTeam>();
        c->GetComponent<BuyTeam>()->BuyStage();
        c->EnterWorkLocation(BuildWorker(name));
        counters.push_back(c);
    }
    auto guests = Guests(2, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue);
    // Both spots must be in use at the same moment; one guest using them in turn would not pass.
    ASSERT_TRUE(StepUntil([&] { return Spot("T0/S0")->IsWorking && Spot("T0/S1")->IsWorking; }, 50 * 40));
    EXPECT_NE(Spot("T0/S0")->CurGuest(), Spot("T0/S1")->CurGuest());
}

TEST_F(ServiceRoomTest, TheAreaRoomsShowAndHideTheirWholeRoom) {
    const std::string unlock = R"(, {"name": "Locked"}, {"name": "Open"})";
    for (const char* type : {"HotelRoom", "CoffeeRoom"}) {
        SCOPED_TRACE(type);
        Restart();
        BuildRoom(type, std::string(type) == std::string("HotelRoom") ? "hotelIndex" : "coffeeIndex", unlock);
        engine::Node* room = World().FindPath("Hotel/Room");
        // The component is added after the scene is built, so its arrays are filled by hand and
        // not from JSON.
        auto* team = room->AddComponent<UnlockTeam>();
        team->hideArray = {World().FindPath("Hotel/Room/Locked")};
        team->showArray = {World().FindPath("Hotel/Room/Open")};
        auto turn = [&](bool rOpen) {
            // GetComponent returns null for the kind that was not built, so just one of these two
            // calls runs in each pass.
            if (auto* h = room->GetComponent<HotelRoom>()) h->UnlockTeamTurn(rOpen);
            if (auto* c = room->GetComponent<CoffeeRoom>()) c->UnlockTeamTurn(rOpen);
        };
        // Closing comes first because both nodes start out active: Open has to be hidden here
        // before showing it below can prove anything.
        turn(false);
        EXPECT_TRUE(World().FindPath("Hotel/Room/Locked")->ActiveSelf());
        EXPECT_FALSE(World().FindPath("Hotel/Room/Open")->ActiveSelf());
        turn(true);
        EXPECT_FALSE(World().FindPath("Hotel/Room/Locked")->ActiveSelf());
        EXPECT_TRUE(World().FindPath("Hotel/Room/Open")->ActiveSelf());
    }
}

}  // namespace
