// The hotel's pace: how many guests the lobby looks after and how often one comes, as the
// stations open and are staffed; and that the spa's desk checks guests in only while its
// activities can take them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/core/hotel_navigation.h"
#include "game/facilities/check_team.h"
#include "game/guests/guest_manager.h"
#include "game/guests/guest_pool.h"
#include "game/guests/hotel_pace.h"
#include "game/staff/clerk.h"
#include "test_support.h"

namespace {

class HotelPaceTest : public GameTest {
protected:
    HotelPaceTest() { InstallHotelNavigation(rt); }
    /// The spa hotel with rBought bought, started.
    void LoadHotel(const std::vector<std::pair<std::string, int>>& rBought) {
        World().UnloadScene();
        for (const auto& [key, value] : store.All()) store.DeleteKey(key);
        for (const auto& [key, value] : rBought) store.SetInt(key, value);
        rt.Scenes().LoadNow(World(), 1);
        Frame(0.001f);
        Frame(0.02f);
    }
    /// Guests a lobby activity room takes in the promised wait: floor(90 s × the visits a second
    /// its spots take, each a visit and a four-second walk).
    static int Room(float rVisitsASecond) { return static_cast<int>(std::floor(90.0f * rVisitsASecond)); }
};

TEST_F(HotelPaceTest, TheLobbysCeilingAndPaceFollowItsOpenAndStaffedStations) {
    using Keys = std::vector<std::pair<std::string, int>>;
    const Keys desk = {{"CheckArea_0_0", 1}, {"IsFinishFistStep", 1}};
    auto with = [](Keys rKeys, const Keys& rMore) {
        rKeys.insert(rKeys.end(), rMore.begin(), rMore.end());
        return rKeys;
    };
    const Keys toilet = with(desk, {{"SofaArea_0_0", 1}, {"ToiletArea_0_0", 1}});
    const Keys twoDesks = with(toilet, {{"CheckArea_1_0", 1}});
    const Keys coffee = with(twoDesks, {{"CoffeeRoomArea", 1}, {"CoffeeArea_0_0", 1}});
    // The clerks take the stations in the level's order: both desks, then the coffee counter.
    const Keys coffeeStaffed = with(coffee, {{"HireLevel", 4}});
    const Keys beds = with(coffeeStaffed, {{"HotelRoomArea", 1}, {"HotelArea_0_0", 1}, {"HotelArea_0_1", 1}});
    const float toiletRate = 2.0f / 14.0f;  // two cubicles, ten-second visits
    const float coffeeRate = 2.0f / 14.0f;  // the first table's two seats, ten seconds
    const float bedRate = 4.0f / 19.0f;     // the first two teams' four beds, fifteen seconds

    struct Case {
        const char* what;
        Keys bought;
        bool lazing;  // the coffee counter's clerk lazes
        int ceiling;
        float interval;
    };
    const Case cases[] = {
        {"the first desk: the first guests, who wait calmly", desk, false, 16, 2.0f},
        {"a sofa and the toilet: what the toilet serves in time", toilet, false, Room(toiletRate), 2.0f},
        {"the second desk: guests come twice as often", twoDesks, false, Room(toiletRate), 1.0f},
        {"the coffee counter with nobody at it serves nobody", coffee, false, Room(toiletRate), 1.0f},
        {"a clerk at the coffee counter", coffeeStaffed, false, Room(toiletRate + coffeeRate), 1.0f},
        {"the coffee counter's clerk lazes", coffeeStaffed, true, Room(toiletRate), 1.0f},
        {"the hotel room's beds", beds, false, Room(toiletRate + coffeeRate + bedRate), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHotel(c.bought);
        if (c.lazing) {
            auto* counter = World().FindPath("Lobby/CoffeeRoom0/Teams/Team0")->GetComponent<CheckTeam>();
            ASSERT_NE(counter->Worker(), nullptr);
            counter->Worker()->GetComponent<Clerk>()->curWorkState = EWorkState::Laze;
        }
        GuestManager* manager = GuestManager::Instance();
        EXPECT_EQ(manager->LobbyCeiling(), c.ceiling);
        EXPECT_FLOAT_EQ(manager->SpawnInterval(), c.interval);
        EXPECT_GE(manager->LobbyCheckInRoom(), c.ceiling > 16 ? 16 : c.ceiling);
    }
}

TEST_F(HotelPaceTest, TheLobbyNeverHoldsMoreThanItsCeilingNorTheHotelMoreThanSixtyQueued) {
    LoadHotel({{"CheckArea_0_0", 1}, {"IsFinishFistStep", 1}, {"SofaArea_0_0", 1}, {"ToiletArea_0_0", 1}});
    GuestManager* manager = GuestManager::Instance();
    int most = 0;
    for (int step = 0; step < 50 * 120; ++step) {
        Step();
        const int lobby = manager->GuestsAt(EGuestStage::LobbyCheckIn) + manager->GuestsAt(EGuestStage::LobbyFun);
        most = std::max(most, lobby);
        ASSERT_LE(lobby, manager->LobbyCeiling()) << "at step " << step;
        ASSERT_LE(manager->WaitingGuestCount(), GuestManager::kMaxWaitingGuests);
    }
    EXPECT_EQ(most, manager->LobbyCeiling()) << "the lobby fills up to its ceiling";
}

TEST_F(HotelPaceTest, TheSpasDeskChecksGuestsInOnlyWhileItsActivitiesCanTakeThem) {
    // The spa's desk bought with a clerk, nothing for area 3 open: the first guests go through
    // (they wait calmly for something to open), then the desk holds its line.
    LoadHotel({{"CheckArea_0_0", 1}, {"IsFinishFistStep", 1}, {"SecondZone", 1}, {"SecondZoneTeam", 1},
               {"CheckArea_2_0", 1}, {"HireLevel", 3}});
    GuestManager* manager = GuestManager::Instance();
    ASSERT_FALSE(HotelPace::HasActivityOpen(EBelongWaitArea::WaitArea3));
    for (int i = 0; i < 30; ++i) {
        Guest* guest = manager->Pool()->GetInstance();
        guest->PlaceAt(World().FindPath("GuestPoints/WaitArea2")->Position());
        guest->MoveToWaitArea2RandomPosWaitForCheck();
    }
    Run(90);
    EXPECT_EQ(manager->GuestsAt(EGuestStage::SpaFun), manager->mFirstGuests);
    EXPECT_FALSE(manager->SpaHasRoom());
    EXPECT_EQ(manager->GuestsAt(EGuestStage::SpaCheckIn), 30 - manager->mFirstGuests);
}

}  // namespace
