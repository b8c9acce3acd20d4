// Reception desks: who is called into the line and in which order, the line's capacity, the
// strict one-second check-in with a worker who is not lazing, where a checked-in guest goes
// and what it pays, the worker's pose, and the purchase state restored per team.
#include <gtest/gtest.h>

#include "game/facilities/check_facility.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/fly_manager.h"
#include "game/staff/clerk.h"
#include "station_fixture.h"

namespace {

/// A desk serves a guest in one second of staffed service (pinned here, not read from the class).
constexpr float kServiceSeconds = 1.0f;

using engine::Vec3;

constexpr Vec3 kDeskAt{0, 0, 8};

// Builds on the station fixture: BuildDesk supplies a desk that already counts as bought, and
// UntilFrontChecking steps the world until service time can start to run.
class DeskTest : public StationFixture {
protected:
    /// One bought desk from the template serving rArea, refreshed by FacilityManager.
    CheckFacility* BuildDesk(const char* rArea = "WaitArea1", const char* rPose = "Sit") {
        // The unlock has to come before the stations are built, because the desk takes its
        // purchase state from the saved data then. The same template built without it stays
        // disabled and calls nobody.
        GameData::BuildingUnlock(LevelData::GetCheckData(0, 0));
        // The extra JSON starts with a comma because it is appended to the fields Place writes for
        // the node. With the defaults it sets curBelongArea to WaitArea1 and curWorkPose to Sit.
        BuildStations(Place("Prefabs/Desk", "Desk", kDeskAt,
                            std::string(R"(, "components": [{"type": "CheckFacility", "curBelongArea": ")") +
                                rArea + R"(", "curWorkPose": ")" + rPose + R"("}])"),
                      {"Desk"});
        return World().FindNode("Desk")->GetComponent<CheckFacility>();
    }
    /// Steps until the desk's front guest stands on its place (checking in from the next step).
    bool UntilFrontChecking(CheckFacility* rDesk) {
        // The empty check comes first because front() on an empty line is undefined, and the line
        // is empty until a guest has been called.
        return StepUntil([&] {
            return !rDesk->WaitLine().empty() && rDesk->WaitLine().front()->CurState == EGuestState::Checking;
        });
    }
};

TEST_F(DeskTest, CallsTheSeatedGuestFirstAndFreesItsSeatAtOnceOneGuestAStep) {
    struct Case {
        const char* area;
        void (GuestManager::*stand)(Guest*);
        void (GuestManager::*sit)(Guest*);
    };
    // Member function pointers let one test body drive both areas: each row pairs a desk's area
    // with the standing and sitting queues it should call from.
    const Case cases[] = {
        {"WaitArea1", &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue,
         &GuestManager::JoinIntoFirstSitWaitForCheckGuestQueue},
        {"WaitArea2", &GuestManager::JointIntoSecondStandWaitForCheckGuestQueue,
         &GuestManager::JointIntoSecondSitWaitForCheckGuestQueue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        // Unloading first keeps the previous case's desk and guests out of this one, so looking up
        // "Desk" by name finds the new node.
        World().UnloadScene();
        CheckFacility* desk = BuildDesk(c.area);
        // The standing guest joins before the seated one, so arrival order cannot explain the
        // seated guest being called first.
        Guest* standing = Guests(1, c.stand)[0];
        SofaSeat* seat = nullptr;
        Guest* seated = SeatedGuest(c.sit, &seat);
        EXPECT_FALSE(seat->IsEmpty);

        // Two guests are waiting, yet a single step brings in just one; the second follows on the
        // next step.
        Step();
        ASSERT_EQ(desk->WaitLine().size(), 1u);
        EXPECT_EQ(desk->WaitLine()[0], seated);
        // The seat is free again while its guest is still walking to the desk, not once the guest
        // has arrived.
        EXPECT_TRUE(seat->IsEmpty);
        EXPECT_EQ(seated->CurState, EGuestState::Moving);
        Step();
        ASSERT_EQ(desk->WaitLine().size(), 2u);
        EXPECT_EQ(desk->WaitLine()[1], standing);
        EXPECT_FALSE(InAnyQueue(standing));
    }
}

TEST_F(DeskTest, AnUnboughtDeskAndAnAreaThreeDeskCallNobody) {
    BuildStations(Place("Prefabs/Desk", "Desk", kDeskAt), {"Desk"});  // nothing saved: not bought
    auto* desk = World().FindNode("Desk")->GetComponent<CheckFacility>();
    Guests(1, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    // A worker is put at the desk so that the empty line comes from the missing purchase and not
    // from missing staff.
    desk->EnterWorkLocation(BuildWorker());
    Step(10);
    EXPECT_FALSE(desk->IsEnabled());
    EXPECT_TRUE(desk->WaitLine().empty());
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 1u);

    World().UnloadScene();
    // This desk is bought and enabled, and a guest waits in each of the two standing queues, so
    // the area alone accounts for the line staying empty.
    desk = BuildDesk("WaitArea3");
    EXPECT_TRUE(desk->IsEnabled());
    Guests(1, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    Guests(1, &GuestManager::JointIntoSecondStandWaitForCheckGuestQueue);
    Step(10);
    EXPECT_TRUE(desk->WaitLine().empty());
}

TEST_F(DeskTest, LineHoldsOneGuestPerPlaceAndTheNextIsCalledTheStepAfterACheckIn) {
    CheckFacility* desk = BuildDesk();
    // Five guests for three places: three fill the line and 5 - 3 = 2 must remain in the queue.
    std::vector<Guest*> guests = Guests(5, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    ASSERT_TRUE(StepUntil([&] {
        // A guest still walking fails the condition. The size is checked as well because the loop
        // passes trivially on an empty or partly filled line.
        for (auto& g : desk->WaitLine())
            if (g->CurState != EGuestState::Checking) return false;
        return desk->WaitLine().size() == 3;
    }));
    Step(100);  // nobody works the desk: the line stays full, nobody checks in
    EXPECT_EQ(desk->WaitLine().size(), 3u);
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 2u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(desk->WaitLine()[i], guests[i]);
        // Each stands exactly on its place, facing the desk.
        engine::Node* place = desk->waitPosTransArray[i].Get();
        EXPECT_EQ(guests[i]->GetNode()->Position(), place->Position()) << i;
        EXPECT_LT(engine::AngleBetween(guests[i]->GetNode()->Rotation(), place->Rotation()), 0.01f);
        EXPECT_FALSE(guests[i]->mGuestAI->Enabled());
        EXPECT_EQ(guests[i]->GetComponent<engine::Animator>()->GetFloat("AniIndex"), 0.0f);
    }

    desk->EnterWorkLocation(BuildWorker());
    // Stepping stops on the very step that shortens the line, so the size of 2 is seen before the
    // desk can call a replacement.
    ASSERT_TRUE(StepUntil([&] { return desk->WaitLine().size() < 3; }));
    EXPECT_EQ(desk->WaitLine().size(), 2u);  // checked in: the fourth guest waits a step
    // With guests[0] gone everyone shifts by one index: guests[1] is at the front, guests[2]
    // follows, and the newly called guests[3] takes index 2.
    EXPECT_EQ(desk->WaitLine()[0], guests[1]);
    EXPECT_EQ(guests[1]->CurState, EGuestState::Moving);  // moving up a place
    Step();
    ASSERT_EQ(desk->WaitLine().size(), 3u);
    EXPECT_EQ(desk->WaitLine()[2], guests[3]);
}

TEST_F(DeskTest, ChecksInOnTheFirstStepStrictlyPastOneSecondOfStaffedServiceAndKeepsTheTimeMeanwhile) {
    CheckFacility* desk = BuildDesk();
    Guest* guest = Guests(1, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue)[0];
    engine::Node* worker = BuildWorker();
    desk->EnterWorkLocation(worker);
    ASSERT_TRUE(UntilFrontChecking(desk));
    EXPECT_EQ(desk->CountTime(), 0.0f);  // the walk there does not count

    // The number of steps after which a timer started at zero first exceeds one second; one step
    // fewer must not complete the check-in.
    const int steps = StepsPast(kServiceSeconds);
    Step(20);
    desk->ExitWorkLocation();  // the worker walks off: the time is kept
    const float kept = desk->CountTime();
    EXPECT_EQ(kept, TimerAfter(20));
    Step(200);
    EXPECT_EQ(desk->CountTime(), kept);
    EXPECT_TRUE(Contains(desk->WaitLine(), guest));

    // Service resumes from the kept time. The 20 earlier steps plus steps - 21 now make steps - 1
    // in total, so the guest is still in line, and the single step further down completes the
    // service.
    desk->EnterWorkLocation(worker);
    Step(steps - 20 - 1);
    EXPECT_TRUE(Contains(desk->WaitLine(), guest));
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 0u);
    Step();
    EXPECT_FALSE(Contains(desk->WaitLine(), guest));
    // The timer restarts from zero for the next guest, and the payment leaves in the same step:
    // the flight count goes from 0 to 3.
    EXPECT_EQ(desk->CountTime(), 0.0f);
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 3u);
}

TEST_F(DeskTest, CheckedInGuestWaitsForAnActivityInTheNextAreaAndPaysThreePiecesIntoTheDesksPile) {
    struct Case {
        const char* area;
        void (GuestManager::*join)(Guest*);
        EGuestQueue next;
    };
    // The next column differs by area: guests from area one move to the first activity queue,
    // those from area two to the third standing one.
    const Case cases[] = {
        {"WaitArea1", &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue,
         EGuestQueue::FirstWaitForHaveFun},
        {"WaitArea2", &GuestManager::JointIntoSecondStandWaitForCheckGuestQueue,
         EGuestQueue::ThirdStandWaitForHaveFun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        World().UnloadScene();
        CheckFacility* desk = BuildDesk(c.area);
        // The pile starts with what the last case left in it (the save keeps a pile's pieces).
        const size_t before = Pile("Hotel/Desk/CashPile")->MoneyCount();
        Guest* guest = Guests(1, c.join)[0];
        desk->EnterWorkLocation(BuildWorker());
        ASSERT_TRUE(StepUntil([&] { return InQueue(c.next, guest); }));
        EXPECT_TRUE(desk->WaitLine().empty());
        // The pieces fly to the pile, so time is allowed for them to land before the pile is
        // counted.
        Run(1.0);
        EXPECT_EQ(Pile("Hotel/Desk/CashPile")->MoneyCount(), before + 3u);
    }
}

TEST_F(DeskTest, LazingClerkHoldsTheDeskWhileItsLineFillsAndTheSlapLetsItServeAtOnce) {
    CheckFacility* desk = BuildDesk();
    std::vector<Guest*> guests = Guests(3, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue);
    engine::Node* clerkNode = Build(R"({"prefab": "Prefabs/Clerk", "name": "Clerk", "components": [
        {"type": "Clerk", "level": 0}]})");
    // The avatar starts at (9, 0, -9), well away from the clerk, so it cannot wake the clerk
    // before the test moves it.
    engine::Node* avatar =
        Build(R"({"name": "Avatar", "layer": "Player", "position": [9, 0, -9], "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic"}, {"type": "CapsuleCollider", "radius": 0.35},
        {"type": "Animator"}, {"type": "Character"}]})");
    Frame(0.001f);
    auto* clerk = clerkNode->GetComponent<Clerk>();
    // The clerk must already be lazing when it enters the desk; an alert clerk would start serving
    // and the timer would not stay at zero.
    ASSERT_TRUE(StepUntil([&] { return clerk->curWorkState == EWorkState::Laze; }));  // after its 27 s
    desk->EnterWorkLocation(clerkNode);
    // The last guest has to be standing on its place too, which shows that the line fills
    // completely under a lazing clerk.
    ASSERT_TRUE(StepUntil([&] {
        return desk->WaitLine().size() == 3 && desk->WaitLine().back()->CurState == EGuestState::Checking;
    }));
    Step(150);
    EXPECT_EQ(desk->WaitLine().size(), 3u);
    EXPECT_EQ(desk->CountTime(), 0.0f);
    EXPECT_TRUE(desk->HasClerk());

    // An offset of 0.3 is less than the avatar's 0.35 capsule radius, so the capsule reaches over
    // the clerk's position and the contact ends the lazing.
    avatar->SetPosition(clerkNode->Position() + Vec3(0.3f, 0, 0));
    Step();  // slapped after the desk's refresh of this step
    EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
    Step();
    EXPECT_GT(desk->CountTime(), 0.0f);
    EXPECT_TRUE(clerkNode->GetComponent<engine::Animator>()->GetBool("Laze"));  // still looks lazy
    // One step of service has already been counted since the slap, so one fewer than the full
    // number is left until the first guest leaves.
    Step(StepsPast(kServiceSeconds) - 1);
    EXPECT_FALSE(Contains(desk->WaitLine(), guests[0]));
}

TEST_F(DeskTest, WorkerTakesTheDesksPoseAndASecondWorkerIsIgnored) {
    struct Case {
        const char* pose;
        bool seated;
    };
    for (const Case& c : {Case{"Sit", true}, Case{"Stand", false}}) {
        SCOPED_TRACE(c.pose);
        World().UnloadScene();
        CheckFacility* desk = BuildDesk("WaitArea1", c.pose);
        engine::Node* first = BuildWorker("First");
        engine::Node* second = BuildWorker("Second");
        // The second worker is given the opposite of the pose under test, so a desk that wrongly
        // posed it would change a value the test can see.
        second->GetComponent<engine::Animator>()->SetBool("Sit", !c.seated);
        desk->EnterWorkLocation(first);
        desk->EnterWorkLocation(second);
        EXPECT_EQ(desk->Worker(), first);
        EXPECT_EQ(first->GetComponent<engine::Animator>()->GetBool("Sit"), c.seated);
        EXPECT_EQ(second->GetComponent<engine::Animator>()->GetBool("Sit"), !c.seated);  // untouched
        // Entering also moves the worker onto the desk's work location, in either pose.
        EXPECT_EQ(first->Position(), desk->workLocation->GetNode()->Position());
        desk->ExitWorkLocation();
        EXPECT_FALSE(desk->HasClerk());
    }
}

// A team's position in allBuyTeams is its index in the save keys, next to the desk's checkIndex.
TEST_F(DeskTest, EachTeamIsRestoredAndSavedUnderTheKeyOfItsOwnIndex) {
    // Desk 2 with a second team (an extension) on a child node; only team 1 was bought before.
    GameData::BuildingUnlock(LevelData::GetCheckData(2, 1));
    // In allBuyTeams "." is the desk's own node and gets index 0, while the Extension child gets
    // index 1. Both teams have their own pad to hide and object to show, so their states can be
    // told apart.
    BuildStations(R"(, {"name": "Desk", "position": [0, 0, 8], "components": [
        {"type": "CheckFacility", "checkIndex": 2, "allBuyTeams": [".", "Extension"], "workLocation": "Circle",
         "waitPosTransArray": ["Place"], "moneyLocker": "Pile"},
        {"type": "BuyTeam", "buyLocation": "Pad", "hideArray": ["Pad"], "showArray": ["Circle"]}], "children": [
        {"prefab": "Prefabs/BuyPad", "name": "Pad"},
        {"prefab": "Prefabs/WorkCircle", "name": "Circle", "position": [0, 0, 2]},
        {"name": "Place", "position": [0, 0, -1]},
        {"prefab": "Prefabs/CashPile", "name": "Pile", "position": [3, 0, 0]},
        {"name": "Extension", "components": [
            {"type": "BuyTeam", "buyLocation": "Pad2", "hideArray": ["Pad2"], "showArray": ["Sofa"]}], "children": [
            {"prefab": "Prefabs/BuyPad", "name": "Pad2", "position": [-4, 0, 0]},
            {"name": "Sofa", "position": [-4, 0, 0]}]}]})",
                  {"Desk"});
    auto* desk = World().FindNode("Desk")->GetComponent<CheckFacility>();
    BuyTeam* team0 = desk->allBuyTeams[0].Get();
    BuyTeam* team1 = desk->allBuyTeams[1].Get();
    EXPECT_FALSE(team0->IsBought());
    EXPECT_TRUE(team1->IsBought());
    // The name joins the desk index and the team index: checkIndex 2 with team 0 gives
    // CheckArea_2_0_Money, and team 1 gives CheckArea_2_1_Money.
    EXPECT_EQ(team0->buyLocation->DataMoneyName(), "CheckArea_2_0_Money");
    EXPECT_EQ(team1->buyLocation->DataMoneyName(), "CheckArea_2_1_Money");
    // Owning the extension does not open the desk; it stays disabled until team 0 is bought below.
    EXPECT_FALSE(desk->IsEnabled());

    desk->BuyFacility(team0);
    EXPECT_TRUE(team0->IsBought());
    // The purchase is saved under the same indices, but without the _Money ending used for the
    // pad's money.
    EXPECT_TRUE(GameData::IsBuildingUnlocked("CheckArea_2_0"));
    EXPECT_TRUE(desk->IsEnabled());
    // Circle is in team 0's showArray, so buying that team makes the work circle active.
    EXPECT_TRUE(World().FindPath("Hotel/Desk/Circle")->ActiveSelf());
}

}  // namespace
