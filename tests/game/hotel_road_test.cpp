// A guest's whole road through the shipped hotel, seeded: it arrives, is checked in at the
// desk while the innkeeper stands on the work circle, pays, visits the toilet and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "game/core/hotel_navigation.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/play_location.h"
#include "game/facilities/toilet.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/player/money_locker.h"
#include "game/player/player_controller.h"
#include "test_support.h"

namespace {

class HotelRoadTest : public GameTest {
protected:
    HotelRoadTest() {
        InstallHotelNavigation(rt);  // as the game runs
    }
    size_t Pieces(const char* rPile) { return World().FindPath(rPile)->GetComponent<MoneyLocker>()->MoneyCount(); }
};

TEST_F(HotelRoadTest, FirstGuestIsCheckedInPaysVisitsTheToiletAndGoesOn) {
    store.SetInt("IsFinishFistStep", 1);  // no starting pieces: every piece in a pile was paid
    store.SetInt("CheckArea_0_0", 1);
    store.SetInt("ToiletArea_0_0", 1);
    rt.Scenes().LoadNow(World(), 1);
    Frame(0.02f);  // start-up and the first spawn
    ASSERT_EQ(GuestManager::Instance()->AllGuests().size(), 1u);
    engine::Handle<Guest> first = GuestManager::Instance()->AllGuests().front();

    // The innkeeper takes the desk's work circle, as when letting go on it.
    auto* desk = World().FindNode("Desk0")->GetComponent<CheckFacility>();
    ASSERT_TRUE(desk->IsEnabled());
    desk->EnterWorkLocation(PlayerController::Instance()->GetNode());
    ASSERT_TRUE(desk->HasClerk());

    std::vector<EGuestState> road;  // the first guest's states, each change once
    bool visitedToilet = false, leftToilet = false;
    auto* toilet = World().FindNode("Toilet0")->GetComponent<Toilet>();
    for (int step = 0; step < 50 * 90 && !leftToilet; ++step) {
        Frame(0.02f);
        ASSERT_TRUE(first);
        if (road.empty() || road.back() != first->CurState) road.push_back(first->CurState);
        bool atSpot = false;
        for (auto& spot : toilet->mAllPlayLocations)
            if (spot->IsWorking && spot->CurGuest() == first.Get()) atSpot = true;
        if (atSpot) visitedToilet = true;
        if (visitedToilet && !atSpot) leftToilet = true;
    }
    const auto at = [&](EGuestState s) { return std::find(road.begin(), road.end(), s) - road.begin(); };
    ASSERT_LT(at(EGuestState::Checking), static_cast<long>(road.size())) << "never stood in the desk's line";
    ASSERT_LT(at(EGuestState::Waiting), static_cast<long>(road.size())) << "never queued for the toilet";
    EXPECT_LT(at(EGuestState::Checking), at(EGuestState::Waiting));  // checked in first
    EXPECT_TRUE(visitedToilet);
    EXPECT_TRUE(leftToilet) << "still on the toilet after 90 s";
    EXPECT_EQ(first->CurState, EGuestState::Moving);  // on its way to area 1 or area 2

    // Three pieces per guest, into each pile that served it.
    EXPECT_GE(Pieces("Lobby/Desk0/CashPile"), 3u);
    EXPECT_EQ(Pieces("Lobby/Desk0/CashPile") % 3, 0u);
    EXPECT_GE(Pieces("Lobby/Toilet0/CashPile"), 3u);
    EXPECT_EQ(Pieces("Lobby/Toilet0/CashPile") % 3, 0u);
}

}  // namespace
