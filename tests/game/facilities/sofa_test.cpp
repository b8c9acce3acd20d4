// Sofas: free seats take the head of their area's standing queue, in queue order, every
// frame; only seats of bought teams count; purchases are restored from their saved keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../guests/guest_fixture.h"
#include "engine/app/runtime.h"
#include "engine/store/store.h"
#include "game/core/game_data.h"
#include "game/facilities/sofa.h"
#include "game/facilities/sofa_seat.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"

namespace {

using engine::Vec3;

// Purchases are written to the store first, then the sofa is built and its Init restores them;
// guests join afterwards and a frame hands out the seats. Guests and seats are compared by
// pointer, so each check names the exact pair.
class SofaTest : public GuestFixture {
protected:
    /// A sofa at (0, 0, 10): team 0 shows four seats, team 1 two more.
    static std::string SofaJson(const char* rArea, int rIndex = 0) {
        // Seat names count on across the teams, S0 to S3 and then S4 and S5, which is what lets
        // Seat() find a seat by one number.
        std::string seats0, seats1;
        // Places the seats at x = -2.25, -0.75, 0.75 and 2.25, centred on the sofa. SitTrans "."
        // makes each seat's own node the place to sit.
        for (int i = 0; i < 4; ++i)
            seats0 += std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(i) +
                      R"(", "position": [)" + std::to_string(1.5 * i - 2.25) +
                      R"(, 0, 0], "components": [{"type": "SofaSeat", "SitTrans": "."}]})";
        // Team 1's seats go on to the right at x = 4 and 5.5, clear of team 0's last one.
        for (int i = 0; i < 2; ++i)
            seats1 += std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(4 + i) +
                      R"(", "position": [)" + std::to_string(1.5 * i + 4) +
                      R"(, 0, 0], "components": [{"type": "SofaSeat", "SitTrans": "."}]})";
        return std::string(R"(, {"name": "Sofa", "position": [0, 0, 10], "components": [{"type": "Sofa",
            "allBuyTeams": ["Team0", "Team1"], "sofaIndex": )") +
               std::to_string(rIndex) + R"(, "curBelongWaitArea": ")" + rArea + R"("}], "children": [
            {"name": "Team0", "components": [{"type": "BuyTeam", "buyLocation": "Pad", "showArray": ["Seats"]}],
             "children": [{"name": "Pad", "position": [0, 0, 3], "components": [{"type": "BuyLocation"}]},
                          {"name": "Seats", "children": [)" +
               seats0 + R"(]}]},
            {"name": "Team1", "components": [{"type": "BuyTeam", "buyLocation": "Pad", "showArray": ["Seats"]}],
             "children": [{"name": "Pad", "position": [5, 0, 3], "components": [{"type": "BuyLocation"}]},
                          {"name": "Seats", "children": [)" +
               seats1 + R"(]}]}]})";
    }
    // The default buys team 0 only, giving four usable seats. An empty list leaves the sofa
    // closed.
    Sofa* BuildSofa(const char* rArea, const std::vector<int>& rBoughtTeams = {0}, int rIndex = 0) {
        // Has to come before Init, which reads these keys to decide which seats are in use.
        for (int team : rBoughtTeams) rt.GetStore().SetInt(LevelData::GetSofaData(rIndex, team), 1);
        BuildHotel(kNoSpawn, SofaJson(rArea, rIndex));
        Sofa* sofa = World().FindNode("Sofa")->GetComponent<Sofa>();
        sofa->Init();  // as the level start-up does
        return sofa;
    }
    // Guests join in the order they are returned, so index i is also the place in the queue,
    // provided the queue was empty. They stand 1.2 apart: ten of them reach from x = -6 to x =
    // 4.8.
    std::vector<Guest*> Standing(int rCount, void (GuestManager::*rJoin)(Guest*)) {
        std::vector<Guest*> out;
        for (int i = 0; i < rCount; ++i) {
            Guest* g = NewGuest({1.2f * static_cast<float>(i) - 6, 0, -4});
            (Manager()->*rJoin)(g);
            out.push_back(g);
        }
        return out;
    }
    // Copies the queue into plain pointers, so a whole line can be compared with one expected
    // list, order included.
    std::vector<Guest*> Contents(EGuestQueue rQueue) {
        std::vector<Guest*> out;
        for (auto& g : Queue(rQueue)) out.push_back(g);
        return out;
    }
    SofaSeat* Seat(int rIndex) {
        // Must match the split in SofaJson: Seat(3) is Team0/Seats/S3 and Seat(4) is
        // Team1/Seats/S4.
        const std::string team = rIndex < 4 ? "Team0" : "Team1";
        return World()
            .FindPath("Hotel/Sofa/" + team + "/Seats/S" + std::to_string(rIndex))
            ->GetComponent<SofaSeat>();
    }
};

TEST_F(SofaTest, OneFrameSeatsAsManyStandingGuestsAsThereAreFreeSeatsInQueueOrder) {
    Sofa* sofa = BuildSofa("WaitArea1");
    ASSERT_EQ(sofa->sofaSeats.size(), 4u);  // team 1 not bought: its seats are not in use
    const std::vector<Guest*> g = Standing(10, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    // A single frame has to fill all four seats, unlike a hotel room, which takes one guest a
    // step.
    Frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Seat(i)->IsEmpty) << i;
        // The seat is claimed as soon as the guest leaves the standing queue, long before it sits
        // down, so no later guest can be given the same one.
        EXPECT_EQ(g[static_cast<size_t>(i)]->ClaimedSeat(), Seat(i)) << i;
    }
    EXPECT_EQ(Contents(EGuestQueue::FirstSitWaitForCheck), (std::vector<Guest*>{g[0], g[1], g[2], g[3]}));
    // The six left over keep their order.
    EXPECT_EQ(Contents(EGuestQueue::FirstStandWaitForCheck), (std::vector<Guest*>(g.begin() + 4, g.end())));
    EXPECT_TRUE(Seat(4)->IsEmpty);
    EXPECT_TRUE(Seat(5)->IsEmpty);

    // They walk over and sit down, each on its own seat.
    ASSERT_TRUE(StepUntil([&] {
        for (int i = 0; i < 4; ++i)
            if (g[static_cast<size_t>(i)]->CurState != EGuestState::Sitting) return false;
        return true;
    }));
    // The seat's own node is expected because SitTrans points at it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g[static_cast<size_t>(i)]->SeatTrans(), Seat(i)->GetNode());
    EXPECT_EQ(Contents(EGuestQueue::FirstStandWaitForCheck).size(), 6u);
}

// The area name picks both queues, so a wrong pairing would either take another area's guest or
// put the right one in the wrong line.
TEST_F(SofaTest, EachAreaSeatsFromItsOwnStandingQueueIntoItsOwnSeatedQueue) {
    struct Case {
        const char* area;
        EGuestQueue from;
        EGuestQueue into;
    };
    for (const Case& c :
         {Case{"WaitArea1", EGuestQueue::FirstStandWaitForCheck, EGuestQueue::FirstSitWaitForCheck},
          Case{"WaitArea2", EGuestQueue::SecondStandWaitForCheck, EGuestQueue::SecondSitWaitForCheck},
          Case{"WaitArea3", EGuestQueue::ThirdStandWaitForHaveFun, EGuestQueue::ThirdSitWaitForHaveFun}}) {
        SCOPED_TRACE(c.area);
        // Removes the sofa and guests of the pass before. The store still holds team 0's purchase,
        // which BuildSofa simply writes again.
        World().UnloadScene();
        BuildSofa(c.area);
        // One guest in every queue a sofa could take from, and one waiting for fun in area 1.
        Guest* a1 = Standing(1, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue)[0];
        Guest* a2 = Standing(1, &GuestManager::JointIntoSecondStandWaitForCheckGuestQueue)[0];
        Guest* a3 = Standing(1, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue)[0];
        Guest* fun = Standing(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue)[0];
        Frame();
        // Picks the guest that stood in this case's source queue; the last branch covers area 3.
        Guest* expected = c.from == EGuestQueue::FirstStandWaitForCheck    ? a1
                          : c.from == EGuestQueue::SecondStandWaitForCheck ? a2
                                                                           : a3;
        EXPECT_EQ(Contents(c.into), std::vector<Guest*>{expected});
        EXPECT_TRUE(Contents(c.from).empty());
        // A seated guest still counts as waiting: the three left in their queues and the one that
        // moved make four.
        EXPECT_EQ(Manager()->WaitingGuestCount(), 4);  // the others stay where they were
        EXPECT_EQ(expected->ClaimedSeat(), Seat(0));
        // Guests waiting for fun in area 1 are not in a queue that any of these sofas draws from.
        EXPECT_EQ(fun->ClaimedSeat(), nullptr);
    }
}

// Covers a closed sofa, then one with its first team, then the second team bought in play, which
// must take effect without another Init.
TEST_F(SofaTest, SeatsOfAnUnboughtTeamAreNeverFilledUntilItIsBought) {
    // Nothing bought: the sofa is closed.
    BuildSofa("WaitArea1", {});
    const std::vector<Guest*> g = Standing(8, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    Step(20);
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 8u);

    World().UnloadScene();
    Sofa* sofa = BuildSofa("WaitArea1", {0});
    Standing(8, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    Step(20);
    // Eight guests less the four seats of team 0. The longer run shows that the two unbought seats
    // stay free, not merely that they fill late.
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 4u);
    EXPECT_TRUE(Seat(4)->IsEmpty);
    EXPECT_TRUE(Seat(5)->IsEmpty);

    auto* team1 = World().FindPath("Hotel/Sofa/Team1")->GetComponent<BuyTeam>();
    sofa->BuyFacility(team1);                            // its pad was paid
    EXPECT_EQ(rt.GetStore().GetInt("SofaArea_0_1"), 1);  // saved
    // The purchase adds team 1's two seats to the four already in use.
    EXPECT_EQ(sofa->sofaSeats.size(), 6u);
    Frame();
    EXPECT_FALSE(Seat(4)->IsEmpty);
    EXPECT_FALSE(Seat(5)->IsEmpty);
    // The next frame fills both new seats, taking the queue from 4 to 2.
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 2u);
}

TEST_F(SofaTest, AFreedSeatIsFilledAgainOnTheNextFrame) {
    BuildSofa("WaitArea3");
    const std::vector<Guest*> g = Standing(6, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue);
    // Seats g[0] to g[3] and leaves g[4] at the head of the standing queue.
    Frame();
    ASSERT_EQ(g[1]->ClaimedSeat(), Seat(1));
    // A toilet takes the second seated guest.
    Manager()->RemoveGuest(g[1]);
    // Taking a guest off a sofa needs both calls: RemoveGuest drops it from the seated queue and
    // LeaveSofaSeat frees the seat. With the first alone the seat would stay taken; with the
    // second alone the guest would still be listed as seated.
    g[1]->LeaveSofaSeat();
    EXPECT_TRUE(Seat(1)->IsEmpty);
    Frame();
    EXPECT_FALSE(Seat(1)->IsEmpty);
    EXPECT_EQ(g[4]->ClaimedSeat(), Seat(1));
    // The new guest has the second seat but the last place in line, as the seated queue follows
    // the order of joining and not that of the seats.
    EXPECT_EQ(Contents(EGuestQueue::ThirdSitWaitForHaveFun), (std::vector<Guest*>{g[0], g[2], g[3], g[4]}));
}

// Buying only the second team of sofa 3 tells the two parts of the key apart: a swapped or fixed
// index would restore the wrong team or none.
TEST_F(SofaTest, EachTeamIsRestoredFromTheKeyBuiltWithItsOwnIndex) {
    Sofa* sofa = BuildSofa("WaitArea1", {1}, 3);  // only SofaArea_3_1 is saved
    auto* team0 = World().FindPath("Hotel/Sofa/Team0")->GetComponent<BuyTeam>();
    auto* team1 = World().FindPath("Hotel/Sofa/Team1")->GetComponent<BuyTeam>();
    EXPECT_FALSE(team0->IsBought());
    EXPECT_TRUE(team1->IsBought());
    EXPECT_EQ(team0->buyLocation->DataMoneyName(), "SofaArea_3_0_Money");
    EXPECT_EQ(team1->buyLocation->DataMoneyName(), "SofaArea_3_1_Money");
    // Team 1's seats are listed although team 0 is missing, so a filled list does not by itself
    // mean that the sofa is open.
    EXPECT_EQ(sofa->sofaSeats.size(), 2u);
    // Team 0 opens the sofa: without it even team 1's seats stay free.
    Standing(3, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    Step(10);
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 3u);
}

// Uses the real template in place of the JSON sofa, so the seat count and sitting height come from
// the prefab.
TEST_F(SofaTest, TheSofaTemplateSeatsThreeGuestsOnItsCushions) {
    rt.GetStore().SetInt("SofaArea_0_0", 1);
    BuildHotel(
        kNoSpawn,
        R"(, {"prefab": "Prefabs/Sofa", "name": "Sofa", "position": [4, 0, 8], "rotation": [0, 180, 0]})");
    Sofa* sofa = World().FindNode("Sofa")->GetComponent<Sofa>();
    sofa->Init();
    // Rescanned after Init so that the mesh fits the furniture the restored purchase shows; the
    // guests walk on it to their seats.
    nav->Rescan();
    ASSERT_EQ(sofa->sofaSeats.size(), 3u);
    std::vector<Guest*> g;  // spawned, so the manager holds them on their seats
    // One guest more than there are seats, to see what becomes of the last.
    for (int i = 0; i < 4; ++i) g.push_back(SpawnOne());
    ASSERT_TRUE(StepUntil([&] {
        for (int i = 0; i < 3; ++i)
            if (g[static_cast<size_t>(i)]->CurState != EGuestState::Sitting) return false;
        return true;
    }));
    Step(1);  // held from the next step on
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = g[static_cast<size_t>(i)]->GetNode()->Position();
        EXPECT_GT(at.y, 0.2f);           // up on the cushion
        EXPECT_NEAR(at.z, 7.9f, 0.01f);  // on the cushions, not in front of the couch
    }
    EXPECT_EQ(g[3]->ClaimedSeat(), nullptr);  // no fourth seat
    // The guest without a seat keeps its place in the standing queue and can take the next free
    // one.
    EXPECT_TRUE(InQueue(EGuestQueue::FirstStandWaitForCheck, g[3]));
}

}  // namespace
