// The hotel scene with the guests' nodes added (birth point, waiting areas, guest manager, an
// area-1 sofa and toilet with their purchase teams, the walkable floor): guests arrive, sit on
// the bought sofa, and the bought toilet serves and is paid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/loader.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/layers.h"
#include "game/facilities/play_location.h"
#include "game/facilities/sofa.h"
#include "game/facilities/sofa_seat.h"
#include "game/facilities/toilet.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/player/money_locker.h"
#include "game/snapshot.h"
#include "test_support.h"

namespace {

// The nodes the hotel scene gains for its guests: the manager goes under "Managers", the
// walkable floor under "Building", the rest are roots.
constexpr const char* kGuestManagerNode = R"(
{ "name": "GuestManager", "components": [
    { "type": "GuestManager", "bornPos": "/GuestPoints/BornPos", "waitArea1": "/GuestPoints/WaitArea1",
      "waitArea2": "/GuestPoints/WaitArea2", "waitArea3": "/GuestPoints/WaitArea3", "mSpawnIntervalTime": 2 },
    { "type": "GuestPool", "allGuestPrefabs": ["Prefabs/Guest"] } ] })";
constexpr const char* kNavFloorNode = R"(
{ "name": "NavFloor", "components": [ { "type": "NavSurface", "size": [29, 39] } ] })";
constexpr const char* kRootNodes = R"([
{ "name": "GuestPoints", "children": [
    { "name": "BornPos", "position": [0, 0, -18] },
    { "name": "WaitArea1", "position": [0, 0, 5] },
    { "name": "WaitArea2", "position": [-7, 0, 14] },
    { "name": "WaitArea3", "position": [0, 0, 10] } ] },
{ "prefab": "Prefabs/Sofa", "name": "Sofa0", "position": [-8, 0, 3], "rotation": [0, 90, 0],
  "components": [ { "type": "Sofa", "sofaIndex": 0, "curBelongWaitArea": "WaitArea1" } ] },
{ "prefab": "Prefabs/Toilet", "name": "Toilet0", "position": [9, 0, 17], "rotation": [0, 180, 0],
  "components": [ { "type": "Toilet", "toiletIndex": 0, "curBelongArea": "WaitArea1" } ] }
])";

class GuestHotelTest : public GameTest {
protected:
    GuestHotelTest() {
        engine::NavBuildSettings settings;
        settings.ignoredLayers = engine::layers::Mask({"Player", "Guest", "Clerk"});  // as the game runs
        rt.SetNavigation(std::make_unique<engine::NavMeshService>(rt.GetWorld(), settings));
    }
    /// The shipped hotel scene plus the guests' nodes (those it already has are not added twice).
    void LoadHotelWithGuests() {
        nlohmann::json scene = engine::ReadJsonFile(std::string(INNKEEP_ASSETS_DIR) + "/scenes/Hotel.json");
        auto has = [](const nlohmann::json& rList, const std::string& rName) {
            for (auto& n : rList)
                if (n.value("name", "") == rName) return true;
            return false;
        };
        auto rootNamed = [&](const std::string& rName) -> nlohmann::json& {
            for (auto& n : scene["nodes"])
                if (n.value("name", "") == rName) return n;
            throw std::runtime_error("no root " + rName);
        };
        nlohmann::json& managers = rootNamed("Managers")["children"];
        if (!has(managers, "GuestManager")) managers.push_back(nlohmann::json::parse(kGuestManagerNode));
        nlohmann::json& building = rootNamed("Building")["children"];
        if (!has(building, "NavFloor")) building.push_back(nlohmann::json::parse(kNavFloorNode));
        for (auto& node : nlohmann::json::parse(kRootNodes))
            if (!has(scene["nodes"], node["name"])) scene["nodes"].push_back(node);
        engine::LoadSceneJson(World(), rt.GetResources(), scene, "Hotel.json with guests");
        Frame(0.001f);  // start: the level restores purchases and rescans the floor
    }
    void Steps(int rCount) {
        for (int i = 0; i < rCount; ++i) Frame(0.02f);
    }
};

TEST_F(GuestHotelTest, GuestsArriveSitOnTheBoughtSofaAndUseTheBoughtToilet) {
    store.SetInt("SofaArea_0_0", 1);
    store.SetInt("ToiletArea_0_0", 1);
    LoadHotelWithGuests();
    GuestManager* manager = GuestManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* sofa = World().FindNode("Sofa0")->GetComponent<Sofa>();
    auto* toilet = World().FindNode("Toilet0")->GetComponent<Toilet>();
    ASSERT_EQ(sofa->sofaSeats.size(), 3u);
    ASSERT_EQ(toilet->mAllPlayLocations.size(), 2u);

    // 30 s: fifteen or so guests; nobody checks them in, so three sit and the rest stand.
    Steps(1500);
    EXPECT_EQ(manager->AllGuests().size(), static_cast<size_t>(manager->WaitingGuestCount()));
    EXPECT_GE(manager->AllGuests().size(), 14u);
    EXPECT_EQ(manager->Queue(EGuestQueue::FirstSitWaitForCheck).size(), 3u);
    int sitting = 0;
    for (auto& g : manager->AllGuests())
        if (g->CurState == EGuestState::Sitting) ++sitting;
    EXPECT_EQ(sitting, 3);

    // Two standing guests are checked in (as a desk would): the toilet calls them and is paid.
    for (int i = 0; i < 2; ++i)
        manager->GetAStandWaitForCheckGuestFromWaitArea1()->MoveToWaitArea1RandomPosWaitForHaveFun();
    auto* pile = World().FindPath("Toilet0/CashPile")->GetComponent<MoneyLocker>();
    Steps(50 * 25);
    EXPECT_EQ(pile->MoneyCount(), 6u);
    const nlohmann::json s = GameSnapshot();
    EXPECT_EQ(s["queues"]["mFirstSitWaitForCheckGuestQueue"], 3);
    EXPECT_EQ(s["guests"]["instances"], manager->AllGuests().size());
}

}  // namespace
