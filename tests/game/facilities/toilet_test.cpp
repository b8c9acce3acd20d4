// Toilets: the wait line, sending the front guest to a free cubicle the moment it stands at
// its place, paying on sending, the queues each area calls from, and the spots each team adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../guests/guest_fixture.h"
#include "engine/anim/animator.h"
#include "engine/store/store.h"
#include "game/core/game_data.h"
#include "game/facilities/play_location.h"
#include "game/facilities/sofa_seat.h"
#include "game/facilities/toilet.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/fly_manager.h"
#include "game/player/money_locker.h"

namespace {

using engine::Vec3;

class ToiletTest : public GuestFixture {
protected:
    static constexpr Vec3 kToiletAt{10, 0, 10};

    /// The toilet template at kToiletAt (two cubicles, a line of three), its team bought.
    Toilet* BuildToilet(const char* rArea = "WaitArea1", const std::string& rMore = "") {
        // The purchase key is written before Init, because Init restores teams from the store. A
        // toilet whose first team is not bought calls nobody, so the tests built on this helper
        // depend on it.
        rt.GetStore().SetInt(LevelData::GetToiletData(0, 0), 1);
        // MoneyPool and FlyManager are in the scene because sending a guest starts money flights,
        // which the tests count. rMore is pasted after the toilet node, so it must begin with a
        // comma.
        BuildHotel(kNoSpawn, std::string(R"(, {"name": "MoneyPool", "components": [{"type": "MoneyPool"}]},
            {"name": "FlyManager", "components": [{"type": "FlyManager"}]},
            {"prefab": "Prefabs/Toilet", "name": "Toilet", "position": )") +
                                 At(kToiletAt) + R"(, "components": [{"type": "Toilet", "curBelongArea": ")" +
                                 rArea + R"("}]})" + rMore);
        Toilet* toilet = World().FindNode("Toilet")->GetComponent<Toilet>();
        toilet->Init();  // as the level start-up does
        Frame(0.001f);   // the cubicles just shown start
        return toilet;
    }
    // Makes guests that are already Finding and puts them in a queue through rJoin,
    // FirstWaitForHaveFun by default. They come from the pool, so the hotel must be built first.
    // The returned order is the joining order, which the tests rely on to know who is called
    // first.
    std::vector<Guest*> Finding(int rCount, void (GuestManager::*rJoin)(Guest*) =
                                                &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue) {
        std::vector<Guest*> out;
        for (int i = 0; i < rCount; ++i) {
            // Guests stand 1.2 apart from x = -4, so the third one (i = 2) starts at x = -1.6 and
            // no two share a place.
            Guest* g = NewGuest({1.2f * static_cast<float>(i) - 4, 0, 0});
            g->TurnState(EGuestState::Finding);
            (Manager()->*rJoin)(g);
            out.push_back(g);
        }
        return out;
    }
    // Cubicles are looked up by scene path and not through mAllPlayLocations, so the checks do not
    // depend on the list the toilet builds for itself.
    PlayLocation* Spot(int rIndex) {
        return World()
            .FindPath("Hotel/Toilet/Team0/Spot" + std::to_string(rIndex))
            ->GetComponent<PlayLocation>();
    }
    engine::Node* WaitPos(int rIndex) {
        return World().FindPath("Hotel/Toilet/Line/Wait" + std::to_string(rIndex));
    }
    MoneyLocker* Pile() { return World().FindPath("Hotel/Toilet/CashPile")->GetComponent<MoneyLocker>(); }
    static float Ani(Guest* rGuest) { return rGuest->GetComponent<engine::Animator>()->GetFloat("AniIndex"); }
};

TEST_F(ToiletTest, TheFrontGuestIsSentOnTheFirstStepItStandsAtItsPlaceAndPaysBeforeArriving) {
    Toilet* toilet = BuildToilet();
    ASSERT_EQ(toilet->mAllPlayLocations.size(), 2u);
    Guest* guest = Finding(1)[0];
    // One step is enough to take the guest out of its queue, put it in the line and start it
    // walking to the first wait position.
    Step(1);
    ASSERT_EQ(toilet->WaitLine().size(), 1u);
    EXPECT_FALSE(InAnyQueue(guest));
    EXPECT_EQ(guest->CurState, EGuestState::Moving);

    ASSERT_TRUE(StepUntil([&] { return guest->CurState == EGuestState::Waiting; }));
    // Standing exactly on its place, walker off, idle.
    EXPECT_LT(glm::length(guest->GetNode()->Position() - WaitPos(0)->Position()), 1e-5f);
    EXPECT_FALSE(guest->mGuestAI->Enabled());
    EXPECT_EQ(Ani(guest), 0.0f);
    // Standing in the line costs nothing; no money flies until the guest is sent on.
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 0u);

    Step(1);  // the toilet's next look: no service time
    EXPECT_FALSE(Spot(0)->IsEmpty);
    EXPECT_TRUE(Spot(1)->IsEmpty);
    // IsEmpty and IsWorking change at different moments: IsEmpty drops when the guest is sent,
    // which keeps the cubicle from being given to another, and IsWorking rises only on arrival.
    EXPECT_FALSE(Spot(0)->IsWorking);  // reserved, the guest still on its way
    EXPECT_TRUE(toilet->WaitLine().empty());
    EXPECT_EQ(guest->CurState, EGuestState::Moving);
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 3u);  // paid now
    ASSERT_TRUE(StepUntil([&] { return Spot(0)->IsWorking; }));
    EXPECT_EQ(Spot(0)->CurGuest(), guest);
    EXPECT_FALSE(guest->mGuestAI->Enabled());
    EXPECT_EQ(Ani(guest), 2.0f);  // the cubicle seats it
    // Thirty steps leave time for the flights to finish; the pile then holds 3, matching the three
    // flights started on sending.
    Step(30);
    EXPECT_EQ(Pile()->MoneyCount(), 3u);
}

TEST_F(ToiletTest, WithEverySpotTakenTheLineStaysFullAndMovesUpOneGuestAtATime) {
    Toilet* toilet = BuildToilet();
    // Both cubicles are marked taken by hand with no guest inside, so nothing frees them until the
    // test does.
    Spot(0)->IsEmpty = false;
    Spot(1)->IsEmpty = false;
    // Five guests for three wait positions: g[0] to g[2] fill the line, while g[3] and g[4] must
    // stay in the queue.
    const std::vector<Guest*> g = Finding(5);
    Step(1);
    EXPECT_EQ(toilet->WaitLine().size(), 1u);  // one guest joins per step
    ASSERT_TRUE(StepUntil([&] {
        for (int i = 0; i < 3; ++i)
            if (g[static_cast<size_t>(i)]->CurState != EGuestState::Waiting) return false;
        return true;
    }));
    // The extra steps give the toilet many chances to overfill the line or send someone to a taken
    // cubicle; neither may happen, and nobody pays.
    Step(100);
    ASSERT_EQ(toilet->WaitLine().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(toilet->WaitLine()[static_cast<size_t>(i)], g[static_cast<size_t>(i)]);
        EXPECT_LT(glm::length(g[static_cast<size_t>(i)]->GetNode()->Position() - WaitPos(i)->Position()),
                  1e-5f);
    }
    EXPECT_EQ(Queue(EGuestQueue::FirstWaitForHaveFun).size(), 2u);
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 0u);
    EXPECT_EQ(Pile()->MoneyCount(), 0u);

    Spot(1)->IsEmpty = true;  // a cubicle comes free
    // In this single step the front guest leaves and the two behind it get new destinations, one
    // place forward. The line is 2 long after it and 3 after the next step, so here sending a
    // guest and calling in another fall on separate steps.
    Step(1);
    EXPECT_FALSE(Spot(1)->IsEmpty);
    EXPECT_EQ(g[0]->CurState, EGuestState::Moving);
    ASSERT_EQ(toilet->WaitLine().size(), 2u);
    EXPECT_EQ(toilet->WaitLine()[0], g[1]);
    EXPECT_EQ(g[1]->mGuestAI->Destination().z, WaitPos(0)->Position().z);  // moving up
    EXPECT_EQ(g[2]->mGuestAI->Destination().z, WaitPos(1)->Position().z);
    Step(1);
    EXPECT_EQ(toilet->WaitLine().size(), 3u);  // the next guest is called in
    EXPECT_EQ(toilet->WaitLine()[2], g[3]);
}

TEST_F(ToiletTest, EachAreaCallsFromItsQueuesSeatedFirstInAreaThree) {
    struct Case {
        const char* area;
        // An empty list means that a toilet in this area calls nobody.
        std::vector<EGuestQueue> taken;  // in the order the toilet calls them
    };
    const Case cases[] = {
        {"WaitArea1", {EGuestQueue::FirstWaitForHaveFun}},
        {"WaitArea2", {}},
        {"WaitArea3", {EGuestQueue::ThirdSitWaitForHaveFun, EGuestQueue::ThirdStandWaitForHaveFun}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        // Each case needs a fresh hotel, since the guests, the line and the seat of the previous
        // one would spoil the counts.
        World().UnloadScene();
        Toilet* toilet = BuildToilet(c.area, R"(, {"name": "Seat", "position": [-8, 0, 6],
            "components": [{"type": "SofaSeat", "SitTrans": "."}]})");
        auto* seat = World().FindNode("Seat")->GetComponent<SofaSeat>();
        // One guest in each of the seven queues; the area-3 seated one on the sofa.
        std::vector<Guest*> in(GuestManager::kQueueCount);
        for (int q = 0; q < GuestManager::kQueueCount; ++q) {
            Guest* guest = NewGuest({2.0f * static_cast<float>(q) - 6, 0, -6});
            in[static_cast<size_t>(q)] = guest;
        }
        // The joins must follow the numeric order of EGuestQueue, because the checks below use a
        // queue's value as the index into the guests: in[q] has to be the guest waiting in queue
        // q.
        Manager()->JoinIntoFirstStandWaitForCheckGuestQueue(in[0]);
        Manager()->JoinIntoFirstSitWaitForCheckGuestQueue(in[1]);
        Manager()->JointIntoFirstWaitForHaveFunGuestQueue(in[2]);
        Manager()->JointIntoSecondStandWaitForCheckGuestQueue(in[3]);
        Manager()->JointIntoSecondSitWaitForCheckGuestQueue(in[4]);
        Manager()->JointIntoThirdStandWaitForHaveFunGuestQueue(in[5]);
        // The guest takes the seat before it joins the seated queue; otherwise the seat would be
        // empty from the start and the later check that calling frees it would prove nothing.
        in[6]->FindSofaSeat(seat);
        Manager()->JointIntoThirdSitWaitForHaveFunGuestQueue(in[6]);

        // One guest is called per step, so after step k + 1 the line holds k + 1 guests. In area 3
        // the seated guest comes first and the standing one second.
        for (size_t k = 0; k < c.taken.size(); ++k) {
            Step(1);
            ASSERT_EQ(toilet->WaitLine().size(), k + 1);
            EXPECT_EQ(toilet->WaitLine()[k], in[static_cast<size_t>(c.taken[k])]);
            if (c.taken[k] == EGuestQueue::ThirdSitWaitForHaveFun) {
                EXPECT_TRUE(seat->IsEmpty);  // freed the moment its guest is called
            }
        }
        // The line still has free places here, so more steps show that the other queues are left
        // alone. The wait is short enough that nobody has yet been sent on from the line.
        Step(20);
        EXPECT_EQ(toilet->WaitLine().size(), c.taken.size());
        // Seven guests were queued: area 1 leaves 6 waiting, area 2 leaves 7 and area 3 leaves 5.
        EXPECT_EQ(Manager()->WaitingGuestCount(), 7 - static_cast<int>(c.taken.size()));
        const bool seatedCalled =
            std::find(c.taken.begin(), c.taken.end(), EGuestQueue::ThirdSitWaitForHaveFun) != c.taken.end();
        EXPECT_EQ(seat->IsEmpty, seatedCalled);
    }
}

TEST_F(ToiletTest, AGuestAlreadyStandingAtItsPlaceStillTakesIt) {
    // Called while it stands on the first wait position: the walker reports the arrival on the
    // very step of the order, before the arrival action is armed.
    Toilet* toilet = BuildToilet();
    // With both cubicles taken the guest has to stay in the line, so its state there can be
    // checked.
    Spot(0)->IsEmpty = false;
    Spot(1)->IsEmpty = false;
    Guest* guest = NewGuest(WaitPos(0)->Position());
    Step(1);
    guest->TurnState(EGuestState::Finding);
    Manager()->JointIntoFirstWaitForHaveFunGuestQueue(guest);
    Step(1);
    ASSERT_EQ(toilet->WaitLine().size(), 1u);
    Step(1);
    EXPECT_EQ(guest->CurState, EGuestState::Waiting);
    EXPECT_FALSE(guest->mGuestAI->Enabled());
    // Freeing a cubicle shows that the toilet really counts the guest as arrived: the line empties
    // on the next step.
    Spot(0)->IsEmpty = true;
    Step(1);
    EXPECT_TRUE(toilet->WaitLine().empty());
}

TEST_F(ToiletTest, TeamsAreRestoredByTheirKeysAndAddTheirSpotsOnce) {
    // A toilet with a spot listed in the scene and two teams of one cubicle each.
    rt.GetStore().SetInt("ToiletArea_4_1", 1);
    // The toilet index 4 and the place of a team in allBuyTeams form the store key, so the key set
    // above belongs to Team1. Each team's spot sits inside the node it shows when bought, while
    // Listed belongs to no team.
    BuildHotel(kNoSpawn, R"(, {"name": "MoneyPool", "components": [{"type": "MoneyPool"}]},
        {"name": "FlyManager", "components": [{"type": "FlyManager"}]},
        {"name": "Toilet", "position": [10, 0, 10], "components": [{"type": "Toilet", "toiletIndex": 4,
          "allBuyTeams": ["Team0", "Team1"], "waitPosTransArray": ["W0"], "mAllPlayLocations": ["Listed"],
          "moneyLocker": "Pile"}], "children": [
          {"name": "W0", "position": [0, 0, 3]},
          {"name": "Pile", "position": [3, 0, 0], "components": [{"type": "MoneyLocker"}]},
          {"name": "Listed", "position": [-3, 0, 0], "components": [{"type": "PlayLocation"}], "children": [{"name": "H"}]},
          {"name": "Team0", "components": [{"type": "BuyTeam", "buyLocation": "Pad", "showArray": ["Cubicle"]}],
           "children": [{"name": "Pad", "components": [{"type": "BuyLocation"}]},
             {"name": "Cubicle", "position": [0, 0, 0], "children": [{"name": "Spot", "components": [{"type": "PlayLocation"}],
               "children": [{"name": "H"}]}]}]},
          {"name": "Team1", "components": [{"type": "BuyTeam", "buyLocation": "Pad", "showArray": ["Cubicle"]}],
           "children": [{"name": "Pad", "components": [{"type": "BuyLocation"}]},
             {"name": "Cubicle", "position": [1.5, 0, 0], "children": [{"name": "Spot", "components": [{"type": "PlayLocation"}],
               "children": [{"name": "H"}]}]}]}]})");
    Toilet* toilet = World().FindNode("Toilet")->GetComponent<Toilet>();
    toilet->Init();
    auto team = [&](int i) {
        return World().FindPath("Hotel/Toilet/Team" + std::to_string(i))->GetComponent<BuyTeam>();
    };
    auto spot = [&](const std::string& rPath) {
        return World().FindPath("Hotel/Toilet/" + rPath)->GetComponent<PlayLocation>();
    };
    EXPECT_FALSE(team(0)->IsBought());
    EXPECT_TRUE(team(1)->IsBought());
    EXPECT_EQ(team(0)->buyLocation->DataMoneyName(), "ToiletArea_4_0_Money");
    EXPECT_EQ(team(1)->buyLocation->DataMoneyName(), "ToiletArea_4_1_Money");
    // Listed comes first and Team1's restored spot is added after it; Team0's spot stays out until
    // that team is bought.
    ASSERT_EQ(toilet->mAllPlayLocations.size(), 2u);
    EXPECT_EQ(toilet->mAllPlayLocations[0], spot("Listed"));
    EXPECT_EQ(toilet->mAllPlayLocations[1], spot("Team1/Cubicle/Spot"));

    // Team 0 opens the toilet: until then nobody is called.
    Finding(2);
    // Guests are queued and two spots are listed, yet the line stays empty: having spots is not
    // enough while team 0 is unbought.
    Step(5);
    EXPECT_TRUE(toilet->WaitLine().empty());

    toilet->BuyFacility(team(0));
    toilet->BuyFacility(team(0));  // paid twice over: its spot is still listed once
    // Team1 was already restored by Init, so buying it again must not list its spot a second time.
    toilet->BuyFacility(team(1));
    EXPECT_EQ(rt.GetStore().GetInt("ToiletArea_4_0"), 1);
    ASSERT_EQ(toilet->mAllPlayLocations.size(), 3u);
    // Spots are appended in the order they are bought, not in team order, so Team0's lands behind
    // Team1's.
    EXPECT_EQ(toilet->mAllPlayLocations[2], spot("Team0/Cubicle/Spot"));
    Step(1);
    EXPECT_EQ(toilet->WaitLine().size(), 1u);  // open now, one place in the line
    // The only wait position is taken, so the second guest is not called in however often the
    // toilet looks.
    Step(10);
    EXPECT_EQ(toilet->WaitLine().size(), 1u);
}

}  // namespace
