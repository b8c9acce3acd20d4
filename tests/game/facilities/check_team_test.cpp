// Service counters: which activity queue each area's counter calls from, serving the front
// guest to a free spot of the room after a strict second with a worker (a lazing clerk serves
// nobody until slapped), reserving the spot and paying the room at that moment, the indicator,
// and waiting for a spot.
#include <gtest/gtest.h>

#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/player/buy_team.h"
#include "game/player/fly_manager.h"
#include "game/staff/clerk.h"
#include "station_fixture.h"

namespace {

/// A staffed desk serves a guest in one second (pinned here, not read from the class).
constexpr float kServiceSeconds = 1.0f;

/// A room with a list of guest spots that its counters fill.
class SpotRoom : public BaseFacility, public IMultiCheck {
public:
    std::vector<engine::Handle<PlayLocation>> spots;
    PlayLocation* GetAEmptyPlayLocation() override { return FirstEmptyPlayLocation(spots); }
    static void DeclareFields(engine::FieldList<SpotRoom>& f) {
        f.Inherit<BaseFacility>().Field("spots", &SpotRoom::spots);
    }
};

}  // namespace

ENGINE_COMPONENT(SpotRoom);

namespace {

using engine::Vec3;

class CounterTest : public StationFixture {
protected:
    /// A room at (0, 0, 8) with one spot (5 s visits, no order afterwards), its cash pile and
    /// rCounters bought counters from the template serving rArea, side by side.
    void BuildRoom(const char* rArea = "WaitArea1", int rCounters = 1) {
        std::string counters;
        for (int i = 0; i < rCounters; ++i)
            counters += Place("Prefabs/Counter", ("Counter" + std::to_string(i)).c_str(),
                              Vec3(4.0f * static_cast<float>(i), 0, 0),
                              std::string(R"(, "components": [{"type": "CheckTeam", "curBelongArea": ")") +
                                  rArea + R"("}])");
        BuildStations(R"(, {"name": "Room", "position": [0, 0, 8], "components": [
            {"type": "SpotRoom", "moneyLocker": "Pile", "spots": ["Spot"]}], "children": [
            {"prefab": "Prefabs/CashPile", "name": "Pile", "position": [-6, 0, -3]},
            {"name": "Spot", "position": [-5, 0, 4], "components": [
                {"type": "PlayLocation", "WorkInterval": 5, "curBelongArea": "WaitArea2"}],
             "children": [{"name": "Hold", "position": [0, 0, 0.5]}]})" +
                      counters + "]}");
        for (int i = 0; i < rCounters; ++i) Counter(i)->GetComponent<BuyTeam>()->BuyStage();
    }
    CheckTeam* Counter(int rIndex = 0) {
        return World().FindPath("Hotel/Room/Counter" + std::to_string(rIndex))->GetComponent<CheckTeam>();
    }
    PlayLocation* Spot() { return World().FindPath("Hotel/Room/Spot")->GetComponent<PlayLocation>(); }
    float Fill(CheckTeam* rCounter) { return rCounter->mSpriteRenderer->GetFloat("_Fill"); }
    bool UntilFrontWaiting(CheckTeam* rCounter) {
        return StepUntil([&] {
            return !rCounter->WaitLine().empty() &&
                   rCounter->WaitLine().front()->CurState == EGuestState::Waiting;
        });
    }
};

TEST_F(CounterTest, EachAreasCounterCallsFromItsOwnActivityQueuesSeatedGuestsFirst) {
    BuildRoom("WaitArea1");
    std::vector<Guest*> fun = Guests(2, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue);
    Guests(1, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue);
    Step(2);
    ASSERT_EQ(Counter()->WaitLine().size(), 2u);
    EXPECT_EQ(Counter()->WaitLine()[0], fun[0]);
    EXPECT_EQ(Queue(EGuestQueue::ThirdStandWaitForHaveFun).size(), 1u);

    World().UnloadScene();
    BuildRoom("WaitArea3");
    Guest* standing = Guests(1, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue)[0];
    SofaSeat* seat = nullptr;
    Guest* seated = SeatedGuest(&GuestManager::JointIntoThirdSitWaitForHaveFunGuestQueue, &seat);
    Guests(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue);
    Step();
    ASSERT_EQ(Counter()->WaitLine().size(), 1u);
    EXPECT_EQ(Counter()->WaitLine()[0], seated);
    EXPECT_TRUE(seat->IsEmpty);
    Step(2);
    ASSERT_EQ(Counter()->WaitLine().size(), 2u);
    EXPECT_EQ(Counter()->WaitLine()[1], standing);
    EXPECT_EQ(Queue(EGuestQueue::FirstWaitForHaveFun).size(), 1u);

    World().UnloadScene();
    BuildRoom("WaitArea2");
    Guests(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue);
    Guests(1, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue);
    Step(10);
    EXPECT_TRUE(Counter()->WaitLine().empty());
}

TEST_F(CounterTest, ALazingClerkServesNobodyAndOnceSlappedServesTheFrontGuestAfterAStrictSecond) {
    BuildRoom();
    CheckTeam* counter = Counter();
    Guest* guest = Guests(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue)[0];
    engine::Node* clerkNode = Build(R"({"prefab": "Prefabs/Clerk", "name": "Clerk", "components": [
        {"type": "Clerk", "level": 0}]})");
    engine::Node* avatar =
        Build(R"({"name": "Avatar", "layer": "Player", "position": [9, 0, -9], "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic"}, {"type": "CapsuleCollider", "radius": 0.35},
        {"type": "Animator"}, {"type": "Character"}]})");
    Frame(0.001f);
    auto* clerk = clerkNode->GetComponent<Clerk>();
    ASSERT_TRUE(StepUntil([&] { return clerk->curWorkState == EWorkState::Laze; }));  // after its 27 s
    clerkNode->GetComponent<engine::Animator>()->SetBool("Sit", true);
    counter->EnterWorkLocation(clerkNode);
    EXPECT_TRUE(clerkNode->GetComponent<engine::Animator>()->GetBool("Sit"));  // a counter sets no pose
    EXPECT_EQ(clerkNode->Position(), counter->workLocation->GetNode()->Position());
    ASSERT_TRUE(UntilFrontWaiting(counter));

    // Asleep at the counter: the guest waits at the front, nobody is sent, nothing is paid.
    Step(150);
    EXPECT_TRUE(Contains(counter->WaitLine(), guest));
    EXPECT_EQ(counter->CountTime(), 0.0f);
    EXPECT_TRUE(Spot()->IsEmpty);
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 0u);

    avatar->SetPosition(clerkNode->Position() + Vec3(0.3f, 0, 0));
    Step();  // the slap lands in this step's physics, after the counter's step
    ASSERT_EQ(clerk->curWorkState, EWorkState::Normal);
    const int steps = StepsPast(kServiceSeconds);
    Step(10);
    EXPECT_FLOAT_EQ(Fill(counter), 1.0f - TimerAfter(10));
    Step(steps - 10 - 1);
    EXPECT_TRUE(Contains(counter->WaitLine(), guest));
    EXPECT_TRUE(Spot()->IsEmpty);
    Step();
    EXPECT_FALSE(Contains(counter->WaitLine(), guest));
    EXPECT_FALSE(Spot()->IsEmpty);  // reserved as the guest is sent
    EXPECT_FALSE(Spot()->IsWorking);
    EXPECT_EQ(FlyManager::Instance()->FlightCount(), 3u);

    ASSERT_TRUE(StepUntil([&] { return Spot()->IsWorking; }));
    EXPECT_EQ(Spot()->CurGuest(), guest);
    EXPECT_FALSE(guest->mGuestAI->Enabled());
    EXPECT_EQ(Pile("Hotel/Room/Pile")->MoneyCount(), 3u);
}

TEST_F(CounterTest, WithoutAFreeSpotTheLineTimerAndIndicatorWaitAndTheServiceGoesOnAfterwards) {
    BuildRoom();
    CheckTeam* counter = Counter();
    Guest* guest = Guests(1, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue)[0];
    counter->EnterWorkLocation(BuildWorker());
    ASSERT_TRUE(UntilFrontWaiting(counter));
    Step(20);
    Spot()->IsEmpty = false;  // taken by somebody else
    const float fill = Fill(counter);
    Step(200);
    EXPECT_EQ(counter->CountTime(), TimerAfter(20));
    EXPECT_EQ(Fill(counter), fill);
    EXPECT_TRUE(Contains(counter->WaitLine(), guest));

    Spot()->IsEmpty = true;
    Step(StepsPast(kServiceSeconds) - 20);
    EXPECT_FALSE(Contains(counter->WaitLine(), guest));
}

TEST_F(CounterTest, TwoCountersOfOneRoomNeverSendTwoGuestsToTheOneSpot) {
    BuildRoom("WaitArea1", 2);
    std::vector<Guest*> guests = Guests(2, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue);
    Counter(0)->EnterWorkLocation(BuildWorker("W0"));
    Counter(1)->EnterWorkLocation(BuildWorker("W1"));
    ASSERT_TRUE(StepUntil([&] { return !Spot()->IsEmpty; }));
    ASSERT_TRUE(UntilFrontWaiting(Counter(1)));
    Guest* second = Counter(1)->WaitLine().front().Get();
    // The spot is reserved, then busy for its 5 s visit: the other counter holds its guest.
    ASSERT_TRUE(StepUntil([&] { return Spot()->IsWorking; }));
    EXPECT_EQ(Spot()->CurGuest(), guests[0]);
    EXPECT_EQ(second, guests[1]);
    for (int i = 0; i < 50 * 20 && !Spot()->IsEmpty; ++i) {
        EXPECT_TRUE(Contains(Counter(1)->WaitLine(), second));
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return Spot()->IsWorking && Spot()->CurGuest() == second; }));
}

}  // namespace
