// The room templates as shipped: fully bought and staffed, every guest spot of every room kind
// is reached by a guest walking in through the doorway from outside the room, lines and all.
#include <gtest/gtest.h>

#include <set>

#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/facilities/rooms/service_rooms.h"
#include "game/facilities/station_fixture.h"

namespace {

using engine::Vec3;

struct RoomKind {
    const char* prefab;
    const char* keyPrefix;  // the saved keys of its teams: <prefix>_0_<team>
    EGuestQueue queue;      // where its guests wait
    bool hasCounter;
};

class RoomTemplateTest : public StationFixture, public ::testing::WithParamInterface<RoomKind> {
protected:
    /// The room at the origin with every team saved as bought, its "Locked" cover (if any) off.
    SpotFacility* BuildBoughtRoom(const RoomKind& rKind) {
        for (int team = 0; team < 3; ++team)
            rt.GetStore().SetInt(std::string(rKind.keyPrefix) + "_0_" + std::to_string(team), 1);
        BuildStations(Place(rKind.prefab, "Room", Vec3(0, 0, 0),
                            R"(, "children": [{"name": "Locked", "active": false}])"));
        Step(30);  // the bought furniture grows in; the mesh is rescanned around it
        return World().FindPath("Hotel/Room")->GetComponent<SpotFacility>();
    }
};

TEST_P(RoomTemplateTest, EverySpotIsReachedByAGuestFromOutsideTheRoom) {
    const RoomKind& kind = GetParam();
    SpotFacility* room = BuildBoughtRoom(kind);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->allBuyTeams.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(room->IsTeamBought(i)) << "team " << i;
    const auto spots = room->mAllPlayLocations;
    ASSERT_GE(spots.size(), 5u);

    if (kind.hasCounter) {
        auto* counter = World().FindPath("Hotel/Room/Teams/Team0")->GetComponent<CheckTeam>();
        ASSERT_NE(counter, nullptr);
        counter->EnterWorkLocation(BuildWorker());
    }
    for (size_t i = 0; i < spots.size() + 2; ++i) {
        Guest* g =
            NewGuest(kCrowd + Vec3(1.0f * static_cast<float>(i % 6) - 3, 0, -static_cast<float>(i / 6)));
        Manager()->Join(kind.queue, g);
    }

    std::set<const PlayLocation*> visited;
    StepUntil(
        [&] {
            for (auto& s : spots)
                if (s->IsWorking) visited.insert(s.Get());
            return visited.size() == spots.size();
        },
        50 * 120);
    for (size_t i = 0; i < spots.size(); ++i)
        EXPECT_TRUE(visited.count(spots[i].Get())) << kind.prefab << " spot " << spots[i]->GetNode()->Name();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RoomTemplateTest,
    ::testing::Values(
        RoomKind{"Prefabs/HotelRoom", "HotelArea", EGuestQueue::FirstWaitForHaveFun, false},
        RoomKind{"Prefabs/CoffeeRoom", "CoffeeArea", EGuestQueue::FirstWaitForHaveFun, true},
        RoomKind{"Prefabs/BathRoom", "BathArea", EGuestQueue::ThirdStandWaitForHaveFun, true},
        RoomKind{"Prefabs/BurgerShop", "BurgerArea", EGuestQueue::ThirdStandWaitForHaveFun, true},
        RoomKind{"Prefabs/FitnessRoom", "FitnessArea", EGuestQueue::ThirdStandWaitForHaveFun, true},
        RoomKind{"Prefabs/Natatorium", "NatatoriumArea", EGuestQueue::ThirdStandWaitForHaveFun, true},
        RoomKind{"Prefabs/SaunaRoom", "SaunaArea", EGuestQueue::ThirdStandWaitForHaveFun, true}),
    [](const auto& rInfo) { return std::string(rInfo.param.prefab + 8); });

}  // namespace
