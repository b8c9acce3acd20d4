// The shipped hotel as a player meets it: what a fresh save shows, and the whole hotel bought
// and staffed, seeded, with guests going from the entrance through all three waiting areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <set>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "game/core/finished_hotel.h"
#include "game/core/game_data.h"
#include "game/core/hotel_navigation.h"
#include "game/core/level_manager.h"
#include "game/facilities/play_location.h"
#include "game/facilities/check_facility.h"
#include "game/guests/guest.h"
#include "game/guests/hotel_stats.h"
#include "game/guests/waiting_area.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/money_locker.h"
#include "game/snapshot.h"
#include "game/staff/clerk.h"
#include "test_support.h"

namespace {

class WholeHotelTest : public GameTest {
protected:
    WholeHotelTest() {
        InstallHotelNavigation(rt);  // as the game runs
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
        SaveEveryPurchase(World(), store);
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
    // Six minutes. A desk line stands still when its front guest neither walks on nor is
    // checked in: none may stand still for 30 s while its clerk is awake.
    std::vector<CheckFacility*> desks = World().FindAll<CheckFacility>();
    std::vector<const Guest*> front(desks.size(), nullptr);
    std::vector<engine::Vec3> stillAt(desks.size());
    std::vector<int> stillSteps(desks.size(), 0);
    int longestStill = 0;
    for (int step = 0; step < 50 * 6 * 60; ++step) {
        Frame(engine::Time::kFixedDeltaTime);
        for (size_t d = 0; d < desks.size(); ++d) {
            const auto& line = desks[d]->WaitLine();
            const Guest* now = line.empty() ? nullptr : line.front().Get();
            const engine::Vec3 at = now ? now->GetNode()->Position() : engine::Vec3{};
            if (!now || now != front[d] || glm::length(at - stillAt[d]) > 0.5f) {
                stillSteps[d] = 0;
                stillAt[d] = at;
            } else {
                ++stillSteps[d];
            }
            front[d] = now;
            longestStill = std::max(longestStill, stillSteps[d]);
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

namespace {

TEST_F(WholeHotelTest, TheStartingPileBuysTheFirstDeskOnEveryLevel) {
    for (int completed : {0, 1, 2, 4, 8}) {
        SCOPED_TRACE(completed);
        store.SetInt("GameLevel", completed);
        LoadHotel();
        auto* pile = World().FindPath("Lobby/Desk0/CashPile")->GetComponent<MoneyLocker>();
        auto* pad = World().FindPath("Lobby/Desk0/Pad")->GetComponent<BuyLocation>();
        EXPECT_GE(static_cast<int>(pile->MoneyCount()) * GameData::PerMoneyValue(), pad->Amount);
    }
}

}  // namespace

namespace {

// Every point a waiting area can send a guest to is reached on the walkable mesh from the
// entrance: while the zone it lies in is still closed (the guests sent on early wait inside
// the fence round its doorway), and once the whole hotel is built. A point the mesh cannot
// lead to leaves its guest walking at a wall for ever.
TEST_F(WholeHotelTest, EveryWaitingPointIsReachedFromTheEntranceClosedOrBuilt) {
    struct Case {
        const char* what;
        std::vector<const char*> bought;  // saved keys set to 1 (empty: a fresh save)
        std::vector<const char*> areas;   // the waiting areas guests can be sent to then
        bool everything = false;
    };
    const Case cases[] = {
        {"a fresh save: both zones closed", {}, {"WaitArea1", "WaitArea2"}},
        {"the spa wing built, the pool hall closed",
         {"CheckArea_0_0", "SecondZone", "SecondZoneTeam", "CheckArea_2_0", "IsFinishFistStep"},
         {"WaitArea1", "WaitArea2", "WaitArea3"}},
        {"the whole hotel built", {}, {"WaitArea1", "WaitArea2", "WaitArea3"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* key : k.bought) store.SetInt(key, 1);
        if (k.everything) BuyEverything();
        else LoadHotel();
        auto* nav = engine::NavMeshService::Current();
        ASSERT_TRUE(nav && nav->HasMesh());
        const engine::Vec3 born = World().FindPath("GuestPoints/BornPos")->Position();
        int checked = 0;
        for (const char* area : k.areas) {
            engine::Node* node = World().FindPath(std::string("GuestPoints/") + area);
            ASSERT_NE(node, nullptr) << area;
            const auto* rect = node->GetComponent<WaitingArea>();
            ASSERT_NE(rect, nullptr) << area;
            const engine::Vec3 c = node->Position();
            for (int i = -4; i <= 4; ++i)
                for (int j = -2; j <= 2; ++j) {
                    const engine::Vec3 p{c.x + rect->halfSize.x * i / 4, 0, c.z + rect->halfSize.y * j / 2};
                    const engine::Vec3 snapped = nav->NearestPoint(p);
                    const std::vector<engine::Vec3> walk = nav->FindPath(born, p);
                    ASSERT_FALSE(walk.empty()) << area;
                    const engine::Vec3 end = walk.back();
                    EXPECT_LT(std::hypot(end.x - snapped.x, end.z - snapped.z), 0.05f)
                        << area << ": the walk to (" << p.x << ", " << p.z << ") ends at (" << end.x << ", " << end.z
                        << ")";
                    ++checked;
                }
        }
        EXPECT_EQ(checked, static_cast<int>(k.areas.size()) * 9 * 5);
    }
}

}  // namespace

namespace {

// In the built hotel every guest spot (seat, bed, bike, swim) and the way back out are on one
// piece of the walkable mesh with the entrance: a guest who gets up from a chair wedged between a
// wall and a table walks back to the door, and never stands on an island of its own.
TEST_F(WholeHotelTest, EveryGuestSpotOfTheBuiltHotelLeadsBackToTheEntrance) {
    BuyEverything();
    auto* nav = engine::NavMeshService::Current();
    ASSERT_TRUE(nav && nav->HasMesh());
    const engine::Vec3 born = nav->NearestPoint(World().FindPath("GuestPoints/BornPos")->Position());
    int spots = 0;
    for (PlayLocation* spot : World().FindAll<PlayLocation>()) {
        // A guest getting up stands near its spot, not on it: around it too.
        for (const engine::Vec3 off : {engine::Vec3(0, 0, 0), engine::Vec3(-0.3f, 0, 0), engine::Vec3(0.3f, 0, 0),
                                       engine::Vec3(0, 0, -0.3f), engine::Vec3(0, 0, 0.3f)}) {
            const engine::Vec3 at = spot->GetNode()->Position() + off;
            const std::vector<engine::Vec3> out = nav->FindPath(at, born);
            ASSERT_FALSE(out.empty());
            EXPECT_LT(std::hypot(out.back().x - born.x, out.back().z - born.z), 0.05f)
                << spot->GetNode()->Path() << " at (" << at.x << ", " << at.z << "): the walk out ends at ("
                << out.back().x << ", " << out.back().z << ")";
        }
        ++spots;
    }
    EXPECT_GE(spots, 40);
}

}  // namespace

