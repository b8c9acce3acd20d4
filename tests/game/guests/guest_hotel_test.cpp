// The shipped hotel with its first sofa and toilet bought and no desk: guests arrive, sit on
// the bought sofa, and the bought toilet serves and is paid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "game/core/hotel_navigation.h"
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

class GuestHotelTest : public GameTest {
protected:
    GuestHotelTest() {
        InstallHotelNavigation(rt);  // as the game runs
    }
    /// The shipped hotel, started: the level restores purchases and rescans the floor.
    void LoadHotelWithGuests() {
        rt.Scenes().LoadNow(World(), 1);
        Frame(0.001f);
    }
    void Steps(int rCount) {
        for (int i = 0; i < rCount; ++i) Frame(0.02f);
    }
};

TEST_F(GuestHotelTest, GuestsArriveSitOnTheBoughtSofaAndUseTheBoughtToilet) {
    store.SetInt("IsFinishFistStep", 1);  // the sofa and the toilet are offered once the first desk is bought
    store.SetInt("SofaArea_0_0", 1);
    store.SetInt("ToiletArea_0_0", 1);
    LoadHotelWithGuests();
    GuestManager* manager = GuestManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* sofa = World().FindNode("Sofa0")->GetComponent<Sofa>();
    auto* toilet = World().FindNode("Toilet0")->GetComponent<Toilet>();
    ASSERT_EQ(sofa->sofaSeats.size(), 3u);
    ASSERT_EQ(toilet->mAllPlayLocations.size(), 2u);

    // 30 s: as many guests as the lobby's toilet serves in time; nobody checks them in, so
    // three sit and the rest stand.
    Steps(1500);
    EXPECT_EQ(manager->AllGuests().size(), static_cast<size_t>(manager->WaitingGuestCount()));
    EXPECT_EQ(static_cast<int>(manager->AllGuests().size()), manager->LobbyCeiling());
    EXPECT_GE(manager->AllGuests().size(), 10u);
    EXPECT_EQ(manager->Queue(EGuestQueue::FirstSitWaitForCheck).size(), 3u);
    int sitting = 0;
    for (auto& g : manager->AllGuests())
        if (g->CurState == EGuestState::Sitting) ++sitting;
    EXPECT_EQ(sitting, 3);

    // Two standing guests are checked in (as a desk would): the toilet calls them and is paid.
    for (int i = 0; i < 2; ++i)
        manager->GetAStandWaitForCheckGuestFromWaitArea1()->MoveToWaitArea1RandomPosWaitForHaveFun();
    auto* pile = World().FindPath("Lobby/Toilet0/CashPile")->GetComponent<MoneyLocker>();
    Steps(50 * 25);
    EXPECT_EQ(pile->MoneyCount(), 6u);
    const nlohmann::json s = GameSnapshot();
    EXPECT_EQ(s["queues"]["mFirstSitWaitForCheckGuestQueue"], 3);
    EXPECT_EQ(s["guests"]["instances"], manager->AllGuests().size());
}

}  // namespace
