// The three hotels a player builds in turn, each loaded as the game loads it: what a fresh save
// offers, the parts every hotel has, the ways guests walk, and a day of the finished hotel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "game/core/finished_hotel.h"
#include "game/core/game_data.h"
#include "game/core/hotel_navigation.h"
#include "game/core/level_manager.h"
#include "game/facilities/areas/zones.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/rooms/service_rooms.h"
#include "game/facilities/sofa.h"
#include "game/facilities/toilet.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"
#include "game/guests/waiting_area.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/money_locker.h"
#include "game/snapshot.h"
#include "game/staff/clerk.h"
#include "test_support.h"

namespace {

/// The facility kinds of a hotel, by the class name the served counts use.
std::set<std::string> KindsIn(engine::World& rWorld) {
    std::set<std::string> kinds;
    auto note = [&](const char* rKind, size_t rCount) {
        if (rCount > 0) kinds.insert(rKind);
    };
    note("CheckFacility", rWorld.FindAll<CheckFacility>(true).size());
    note("Sofa", rWorld.FindAll<Sofa>(true).size());
    note("Toilet", rWorld.FindAll<Toilet>(true).size());
    note("HotelRoom", rWorld.FindAll<HotelRoom>(true).size());
    note("CoffeeRoom", rWorld.FindAll<CoffeeRoom>(true).size());
    note("BathRoom", rWorld.FindAll<BathRoom>(true).size());
    note("BurgerShop", rWorld.FindAll<BurgerShop>(true).size());
    note("FitnessRoom", rWorld.FindAll<FitnessRoom>(true).size());
    note("Natatorium", rWorld.FindAll<Natatorium>(true).size());
    note("SaunaRoom", rWorld.FindAll<SaunaRoom>(true).size());
    return kinds;
}

class HotelsTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    HotelsTest() { InstallHotelNavigation(rt); }
    int Hotel() const { return GetParam(); }
    /// Loads the hotel as the level that plays it: rLevelsDone completed levels.
    void LoadHotel(int rLevelsDone) {
        store.SetInt("GameLevel", rLevelsDone);
        store.SetInt("LevelHotel", Hotel());
        rt.Scenes().LoadNow(World(), GameData::HotelScene(Hotel()));
        Frame(0.02f);  // start-up
    }
    void LoadHotel() { LoadHotel(Hotel()); }
    void BuyEverything() {
        LoadHotel();
        SaveEveryPurchase(World(), store);
        store.SetInt("HireLevel", 40);
        LoadHotel();
        for (Clerk* clerk : World().FindAll<Clerk>()) clerk->canLazy = false;  // awake all day
    }
    std::vector<BuyTeam*> OpenTeams() {
        std::vector<BuyTeam*> open;
        for (BuyTeam* team : World().FindAll<BuyTeam>())
            if (!team->IsBought() && team->buyLocation && team->buyLocation->GetNode()->ActiveInHierarchy())
                open.push_back(team);
        return open;
    }
};

INSTANTIATE_TEST_SUITE_P(Hotels, HotelsTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& rInfo) {
                             return std::string(GameData::HotelName(rInfo.param));
                         });

TEST_P(HotelsTest, HasItsNameThreeZonesTwoDesksAndSevenKinds) {
    LoadHotel();
    const nlohmann::json state = GameSnapshot();
    EXPECT_EQ(state["hotel"], GameData::HotelName(Hotel()));
    EXPECT_EQ(state["tier"], 0);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_FALSE(LevelManager::Instance()->hotelTitle.empty());
    EXPECT_EQ(World().FindAll<SecondZone>(true).size(), 1u);
    EXPECT_EQ(World().FindAll<ThirdZone>(true).size(), 1u);
    EXPECT_GE(World().FindAll<CheckFacility>(true).size(), 2u);
    EXPECT_GE(KindsIn(World()).size(), 7u);
    const GuestManager* guests = GuestManager::Instance();
    ASSERT_NE(guests, nullptr);
    for (const auto* area : {&guests->waitArea1, &guests->waitArea2, &guests->waitArea3}) {
        ASSERT_TRUE(*area);
        EXPECT_NE((*area)->GetComponent<WaitingArea>(), nullptr) << (*area)->Name();
    }
    // In the built hotel every pad has been given a key of its own: two pads on one key
    // would buy each other.
    BuyEverything();
    std::set<std::string> keys;
    for (BuyLocation* pad : World().FindAll<BuyLocation>(true)) {
        EXPECT_FALSE(pad->DataMoneyName().empty()) << pad->GetNode()->Name();
        EXPECT_TRUE(keys.insert(pad->DataMoneyName()).second) << pad->DataMoneyName();
    }
}

// On any tier the only pad of a fresh hotel is a desk's, and the starting pile pays it.
TEST_P(HotelsTest, AFreshHotelOffersADeskItsStartingPilePaysOnEveryTier) {
    for (int tier : {0, 1, 10, 33333}) {
        SCOPED_TRACE(tier);
        store = engine::MemoryStore();
        LoadHotel(tier * GameData::kHotelCount + Hotel());
        EXPECT_EQ(GameData::CurTier(), tier);
        const std::vector<BuyTeam*> open = OpenTeams();
        ASSERT_EQ(open.size(), 1u);
        const CheckFacility* desk = open[0]->GetNode()->GetComponentInParent<CheckFacility>();
        ASSERT_NE(desk, nullptr) << "the first pad opens a desk";
        long long lying = 0;
        for (MoneyLocker* pile : World().FindAll<MoneyLocker>())
            lying += static_cast<long long>(pile->MoneyCount()) * GameData::PerMoneyValue();
        EXPECT_GE(lying, open[0]->buyLocation->Amount);
        EXPECT_GT(open[0]->buyLocation->Amount, 0);
    }
}

// Every point a waiting area can send a guest to is reached on the walkable mesh from the birth
// point: while the zones are closed (the guests sent on early wait inside the fence round a
// zone's doorway) and once the whole hotel is built.
TEST_P(HotelsTest, EveryWaitingPointIsReachedFromTheEntranceClosedOrBuilt) {
    for (bool built : {false, true}) {
        SCOPED_TRACE(built ? "built" : "fresh");
        store = engine::MemoryStore();
        if (built) BuyEverything();
        else LoadHotel();
        auto* nav = engine::NavMeshService::Current();
        ASSERT_TRUE(nav && nav->HasMesh());
        const GuestManager* guests = GuestManager::Instance();
        const engine::Vec3 born = guests->bornPos->Position();
        std::vector<engine::Node*> areas = {guests->waitArea1.Get(), guests->waitArea2.Get()};
        if (built) areas.push_back(guests->waitArea3.Get());
        for (engine::Node* node : areas) {
            const auto* rect = node->GetComponent<WaitingArea>();
            const engine::Vec3 c = node->Position();
            for (int i = -4; i <= 4; ++i)
                for (int j = -2; j <= 2; ++j) {
                    const engine::Vec3 p{c.x + rect->halfSize.x * i / 4, 0, c.z + rect->halfSize.y * j / 2};
                    const engine::Vec3 snapped = nav->NearestPoint(p);
                    const std::vector<engine::Vec3> walk = nav->FindPath(born, p);
                    ASSERT_FALSE(walk.empty()) << node->Name();
                    const engine::Vec3 end = walk.back();
                    EXPECT_LT(std::hypot(end.x - snapped.x, end.z - snapped.z), 0.05f)
                        << node->Name() << ": the walk to (" << p.x << ", " << p.z << ") ends at (" << end.x << ", "
                        << end.z << ")";
                    EXPECT_LT(std::hypot(snapped.x - p.x, snapped.z - p.z), 0.8f)
                        << node->Name() << ": (" << p.x << ", " << p.z << ") is off the floor";
                }
        }
    }
}

// Built and staffed, the hotel serves guests at every kind it has, across all three areas, and
// more leave content than angry.
TEST_P(HotelsTest, BuiltAndStaffedEveryKindServesAndGuestsLeaveContent) {
    BuyEverything();
    EXPECT_TRUE(OpenTeams().empty());
    const std::set<std::string> kinds = KindsIn(World());
    for (int step = 0; step < 50 * 6 * 60; ++step) Frame(engine::Time::kFixedDeltaTime);
    const HotelStats& stats = HotelStats::Get();
    EXPECT_GT(stats.leftContent, stats.leftAngry);
    for (const std::string& kind : kinds) {
        auto served = stats.servedByKind.find(kind);
        EXPECT_TRUE(served != stats.servedByKind.end() && served->second > 0) << kind << " served nobody";
    }
}

// The three hotels together have every kind of facility.
TEST(HotelCycle, TheHotelsTogetherHaveEveryKind) {
    std::set<std::string> all;
    for (int hotel = 0; hotel < GameData::kHotelCount; ++hotel) {
        engine::MemoryStore store;
        engine::Runtime rt(INNKEEP_ASSETS_DIR);
        rt.SetStore(&store);
        rt.Scenes().LoadNow(rt.GetWorld(), GameData::HotelScene(hotel));
        const std::set<std::string> kinds = KindsIn(rt.GetWorld());
        all.insert(kinds.begin(), kinds.end());
    }
    EXPECT_EQ(all.size(), 10u);
}

// The start scene loads the level's hotel: the next hotel of the cycle on a new level, and the
// first hotel for a level a save from before the hotels had under way.
TEST(HotelCycle, TheStartSceneLoadsTheLevelsHotel) {
    struct Case {
        std::vector<std::pair<const char*, int>> saved;
        int scene;
    };
    const Case cases[] = {
        {{}, GameData::HotelScene(0)},
        {{{"GameLevel", 1}}, GameData::HotelScene(1)},
        {{{"GameLevel", 5}}, GameData::HotelScene(2)},
        {{{"GameLevel", 1}, {"IsFinishFistStep", 1}, {"CheckArea_0_0", 1}}, GameData::HotelScene(0)},
        {{{"GameLevel", 4}, {"LevelHotel", 2}, {"IsFinishFistStep", 1}}, GameData::HotelScene(2)},
    };
    for (const Case& c : cases) {
        engine::MemoryStore store;
        for (const auto& [key, value] : c.saved) store.SetInt(key, value);
        engine::Runtime rt(INNKEEP_ASSETS_DIR);
        rt.SetStore(&store);
        engine::Loop loop(rt);
        rt.Scenes().LoadNow(rt.GetWorld(), 0);
        for (int i = 0; i < 3 && rt.Scenes().ActiveSceneIndex() == 0; ++i) loop.Frame(1.0f / 120.0f);
        EXPECT_EQ(rt.Scenes().ActiveSceneIndex(), c.scene) << (c.saved.empty() ? "fresh" : c.saved[0].first);
        // The level goes on in that hotel whatever is bought there (the first desk too).
        EXPECT_EQ(GameData::HotelScene(store.GetInt("LevelHotel", -1)), c.scene);
        store.SetInt("IsFinishFistStep", 1);
        EXPECT_EQ(GameData::HotelScene(GameData::CurHotel()), c.scene);
    }
}

}  // namespace
