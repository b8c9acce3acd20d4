// Every purchase pad of each hotel can be walked onto when its turn comes. A pad is checked with
// the rest of the hotel built round it (every other purchase bought, its own room's earlier
// teams too, its later ones not): the walkable mesh must lead from the innkeeper's start to
// within touching distance of it, the distance from which the autoplayer pays a pad. A pad that
// a room's furniture or a wall cuts off can never be paid, and the level it belongs to never
// ends. (A sauna's second bench pad sits behind its first bench; placed half a metre off the
// mesh's cells the walk to it ends 1.25 short, and the level could not be finished.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "game/autoplay/bot_walk.h"
#include "game/core/finished_hotel.h"
#include "game/core/game_data.h"
#include "game/core/hotel_navigation.h"
#include "game/facilities/areas/zones.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/player_controller.h"
#include "test_support.h"

namespace {

/// A purchase as the save knows it: "SaunaArea_1_2" is team 2 of the second sauna.
struct Purchase {
    std::string key;
    std::string facility;  // the key without its team number; a zone's gate stands alone
    int team = 0;
};

class HotelPadsTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    HotelPadsTest() { InstallHotelNavigation(rt); }
    int Hotel() const { return GetParam(); }
    void LoadHotel() {
        store.SetInt("GameLevel", Hotel());
        store.SetInt("LevelHotel", Hotel());
        rt.Scenes().LoadNow(World(), GameData::HotelScene(Hotel()));
        Frame(0.02f);  // start-up: the saved purchases are restored
        Run(BuyTeam::kGrowTime + 0.2);  // their objects grow in, and the walkable mesh is built round them
    }
    /// The saved key of a team's purchase.
    static std::string KeyOf(BuyTeam* rTeam) {
        if (rTeam->GetComponent<SecondZone>()) return "SecondZoneTeam";
        if (rTeam->GetComponent<ThirdZone>()) return "ThirdZoneTeam";
        std::string key = rTeam->buyLocation->DataMoneyName();
        if (!key.empty()) key.resize(key.size() - std::string(BuyLocation::kMoneySuffix).size());
        return key;
    }
    std::vector<Purchase> Purchases() {
        std::vector<Purchase> all;
        for (BuyTeam* team : World().FindAll<BuyTeam>(true)) {
            Purchase p{KeyOf(team), "", 0};
            EXPECT_FALSE(p.key.empty()) << team->GetNode()->Path();
            const size_t cut = p.key.rfind('_');
            if (p.key.ends_with("ZoneTeam") || cut == std::string::npos) {
                p.facility = p.key;
            } else {
                p.facility = p.key.substr(0, cut);
                p.team = std::stoi(p.key.substr(cut + 1));
            }
            all.push_back(p);
        }
        return all;
    }
    BuyTeam* TeamOf(const std::string& rKey) {
        for (BuyTeam* team : World().FindAll<BuyTeam>(true))
            if (KeyOf(team) == rKey) return team;
        return nullptr;
    }
};

INSTANTIATE_TEST_SUITE_P(Hotels, HotelPadsTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& rInfo) {
                             return std::string(GameData::HotelName(rInfo.param));
                         });

TEST_P(HotelPadsTest, EveryPadIsReachedWhenItsTurnComes) {
    LoadHotel();
    const std::vector<Purchase> purchases = Purchases();
    ASSERT_GE(purchases.size(), 25u);
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.key);
        // Everything bought but this purchase and those of its room that come after it.
        SaveEveryPurchase(World(), store);
        for (const Purchase& q : purchases)
            if (q.facility == p.facility && q.team >= p.team) store.SetInt(q.key, 0);
        LoadHotel();
        BuyTeam* team = TeamOf(p.key);
        ASSERT_NE(team, nullptr);
        ASSERT_FALSE(team->IsBought());
        engine::Node* pad = team->buyLocation->GetNode();
        EXPECT_TRUE(pad->ActiveInHierarchy()) << "its pad shows when its turn comes";
        auto* nav = engine::NavMeshService::Current();
        ASSERT_TRUE(nav && nav->HasMesh());
        const engine::Vec3 start = PlayerController::Instance()->GetNode()->Position();
        const engine::Vec3 at = pad->Position();
        const std::vector<engine::Vec3> walk = nav->FindPath(start, at);
        ASSERT_FALSE(walk.empty());
        EXPECT_LE(std::hypot(walk.back().x - at.x, walk.back().z - at.z), BotWalk::kCloseEnough)
            << "the walk to " << pad->Path() << " at (" << at.x << ", " << at.z << ") ends at (" << walk.back().x
            << ", " << walk.back().z << ")";
    }
}

}  // namespace
