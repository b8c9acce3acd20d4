// The shipped hotel as a player meets it: what a fresh save shows, and the whole hotel bought
// and staffed, seeded, with guests going from the entrance through all three waiting areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <set>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/layers.h"
#include "game/core/level_manager.h"
#include "game/facilities/check_facility.h"
#include "game/guests/guest.h"
#include "game/guests/hotel_stats.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/snapshot.h"
#include "game/staff/clerk.h"
#include "test_support.h"

namespace {

class WholeHotelTest : public GameTest {
protected:
    WholeHotelTest() {
        engine::NavBuildSettings settings;
        settings.ignoredLayers = engine::layers::Mask({"Player", "Guest", "Clerk"});  // as the game runs
        rt.SetNavigation(std::make_unique<engine::NavMeshService>(rt.GetWorld(), settings));
    }
    void LoadHotel() {
        rt.Scenes().LoadNow(World(), 1);
        Frame(0.02f);  // start-up
    }
    /// The purchase teams whose pads are on screen now: shown, not bought.
    std::set<std::string> OpenPads() {
        std::set<std::string> pads;
        for (BuyTeam* team : World().FindAll<BuyTeam>())
            if (!team->IsBought() && team->buyLocation->GetNode()->ActiveInHierarchy())
                pads.insert(team->buyLocation->DataMoneyName());
        return pads;
    }
    /// Saves every purchase of the hotel as bought, every part as open, and enough hires for
    /// every station; the next load shows the finished hotel.
    void BuyEverything() {
        LoadHotel();
        for (BuyTeam* team : World().FindAll<BuyTeam>(true)) {
            std::string key = team->buyLocation->DataMoneyName();
            if (key.empty()) continue;  // a zone's own pad: its key is set below
            key.resize(key.size() - std::string(BuyLocation::kMoneySuffix).size());
            store.SetInt(key, 1);
        }
        for (const char* key : {"SecondZone", "SecondZoneTeam", "ThirdZone", "ThirdZoneTeam", "CoffeeRoomArea",
                                "HotelRoomArea", "HRArea_0", "HRArea_1", "IsFinishFistStep"})
            store.SetInt(key, 1);
        store.SetInt("HireLevel", 40);
        LoadHotel();
        for (Clerk* clerk : World().FindAll<Clerk>()) clerk->canLazy = false;  // awake all day
    }
};

TEST_F(WholeHotelTest, AFreshSaveOffersOnlyTheFirstDeskWithItsStartingMoney) {
    LoadHotel();
    EXPECT_EQ(OpenPads(), std::set<std::string>{"CheckArea_0_0_Money"});
    const nlohmann::json state = GameSnapshot();
    EXPECT_EQ(state["flags"]["IsFinishFistStep"], false);
    int teams = 0;
    for (auto& team : state["teams"]) teams += team["bought"] ? 0 : 1;
    EXPECT_GE(teams, 30) << "the whole hotel is still to build";
}

TEST_F(WholeHotelTest, BoughtAndStaffedGuestsCrossAllThreeAreasAndLeaveContent) {
    BuyEverything();
    EXPECT_TRUE(OpenPads().empty());
    const auto& stations = LevelManager::Instance()->mNeedClerkArray;
    EXPECT_GE(stations.size(), 9u);
    for (auto& station : stations) EXPECT_TRUE(station && station->HasClerk()) << "every station staffed";
    // Six minutes. A desk whose line has a guest in front checks it in within 30 s: no line
    // stands still while its clerk is awake.
    std::vector<CheckFacility*> desks = World().FindAll<CheckFacility>();
    std::vector<const Guest*> front(desks.size(), nullptr);
    std::vector<int> frontSteps(desks.size(), 0);
    int longestStill = 0;
    for (int step = 0; step < 50 * 6 * 60; ++step) {
        Frame(engine::Time::kFixedDeltaTime);
        for (size_t d = 0; d < desks.size(); ++d) {
            const auto& line = desks[d]->WaitLine();
            const Guest* now = line.empty() ? nullptr : line.front().Get();
            frontSteps[d] = (now && now == front[d]) ? frontSteps[d] + 1 : 0;
            front[d] = now;
            longestStill = std::max(longestStill, frontSteps[d]);
        }
    }
    EXPECT_LE(longestStill, 50 * 30) << "a desk line stood still for " << longestStill / 50 << " s";
    const HotelStats& stats = HotelStats::Get();
    EXPECT_GT(stats.leftContent, 0);
    EXPECT_GT(stats.leftContent, stats.leftAngry);
    // Area 3's guests were checked in at the area-2 desk, and every kind has served.
    for (const char* kind : {"CheckFacility", "Sofa", "Toilet", "HotelRoom", "CoffeeRoom", "BathRoom", "BurgerShop",
                             "FitnessRoom", "Natatorium", "SaunaRoom"}) {
        SCOPED_TRACE(kind);
        auto served = stats.servedByKind.find(kind);
        ASSERT_NE(served, stats.servedByKind.end());
        EXPECT_GT(served->second, 0);
    }
}

}  // namespace
