// A guest's walking orders: where in a waiting area it goes and which queue it joins when,
// what it does on arrival, seats, leaving, and the one-frame arming of the arrival action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "game/facilities/sofa_seat.h"
#include "game/guests/guest_ai_path.h"
#include "game/guests/idea.h"
#include "game/guests/waiting_area.h"
#include "guest_fixture.h"

namespace {

using engine::Vec3;

class GuestOrdersTest : public GuestFixture {
protected:
    static float Ani(Guest* rGuest) { return rGuest->GetComponent<engine::Animator>()->GetFloat("AniIndex"); }
    static float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    /// Distance on the floor from rPoint to a box of half sizes rHx, rHz around rCentre.
    static float BoxDistance(Vec3 rPoint, Vec3 rCentre, float rHx, float rHz) {
        return std::hypot(std::max(std::fabs(rPoint.x - rCentre.x) - rHx, 0.0f),
                          std::max(std::fabs(rPoint.z - rCentre.z) - rHz, 0.0f));
    }
    bool Arrived(Guest* rGuest) { return !rGuest->mGuestAI->HasDestination(); }
};

TEST_F(GuestOrdersTest, WaitingAreaOrdersPickPointsInTheirAreaJoinTheirQueueAndSettleOnArrival) {
    struct Case {
        const char* order;
        void (Guest::*move)();
        Vec3 centre;
        float dx, dz;
        EGuestQueue queue;
        bool joinsAtOnce;  // else on arrival
        EGuestState arrivedState;
    };
    const Case cases[] = {
        {"Area1Check", &Guest::MoveToWaitArea1RandomPosWaitForCheck, kArea1, 12, 13,
         EGuestQueue::FirstStandWaitForCheck, true, EGuestState::Moving},
        {"Area1Fun", &Guest::MoveToWaitArea1RandomPosWaitForHaveFun, kArea1, 12, 13,
         EGuestQueue::FirstWaitForHaveFun, false, EGuestState::Finding},
        {"Area2Check", &Guest::MoveToWaitArea2RandomPosWaitForCheck, kArea2, 7, 5,
         EGuestQueue::SecondStandWaitForCheck, true, EGuestState::Moving},
        {"Area3Fun", &Guest::MoveToWaitArea3RandomPosWaitForHaveFun, kArea3, 12.5f, 8,
         EGuestQueue::ThirdStandWaitForHaveFun, true, EGuestState::Finding},
    };
    BuildHotel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Points over many orders: inside the ranges, on the ground, and spread over them.
        Guest* probe = NewGuest(c.centre);
        float maxDx = 0, maxDz = 0;
        for (int i = 0; i < 300; ++i) {
            (probe->*c.move)();
            const Vec3 to = probe->mGuestAI->Destination();
            EXPECT_EQ(to.y, 0.0f);
            EXPECT_LE(std::fabs(to.x - c.centre.x), c.dx + 1e-4f);
            EXPECT_LE(std::fabs(to.z - c.centre.z), c.dz + 1e-4f);
            maxDx = std::max(maxDx, std::fabs(to.x - c.centre.x));
            maxDz = std::max(maxDz, std::fabs(to.z - c.centre.z));
        }
        EXPECT_GT(maxDx, c.dx * 0.9f);
        EXPECT_GT(maxDz, c.dz * 0.9f);
        probe->MoveToTarget(probe->GetNode()->Position(), [] {});  // stays out of the way
        Manager()->RemoveGuest(probe);

        // One walk: the queue is joined at the order or on arrival, then the guest stands idle.
        Guest* guest = NewGuest(c.centre + Vec3(0, 0, 3));
        (guest->*c.move)();
        EXPECT_EQ(guest->CurState, EGuestState::Moving);
        EXPECT_EQ(Ani(guest), 1.0f);
        EXPECT_EQ(InQueue(c.queue, guest), c.joinsAtOnce);
        const Vec3 to = guest->mGuestAI->Destination();
        ASSERT_TRUE(StepUntil([&] { return guest->CurState != EGuestState::Moving || Ani(guest) == 0.0f; }));
        EXPECT_LT(FlatDistance(guest->GetNode()->Position(), to), 0.5f);
        EXPECT_EQ(guest->CurState, c.arrivedState);
        EXPECT_EQ(Ani(guest), 0.0f);
        EXPECT_TRUE(InQueue(c.queue, guest));
        EXPECT_EQ(Queue(c.queue).size(), 1u);
        Manager()->RemoveGuest(guest);
    }
}

TEST_F(GuestOrdersTest, AGuestCalledAwayWhileWalkingNeverRunsThePointsArrival) {
    BuildHotel();
    Guest* guest = NewGuest(kArea3 + Vec3(0, 0, 9));
    guest->MoveToWaitArea3RandomPosWaitForHaveFun();
    Step(3);                                                                   // armed, still on the way
    ASSERT_EQ(Manager()->GetAStandWaitForHaveFunGuestFromWaitArea3(), guest);  // a toilet takes it
    int arrivals = 0;
    guest->MoveToTarget(kArea3 + Vec3(4, 0, 4), [&] { ++arrivals; });
    ASSERT_TRUE(StepUntil([&] { return arrivals > 0; }));
    Step(100);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(guest->CurState, EGuestState::Moving);  // never Finding
    EXPECT_FALSE(InAnyQueue(guest));
}

TEST_F(GuestOrdersTest, ArrivalBeforeTheActionIsArmedIsReportedOnceWhenItIsArmed) {
    BuildHotel();
    Guest* guest = NewGuest({5, 0, 5});
    Step(1);
    int arrivals = 0;
    // Where it stands: the walker reports the arrival in the very next fixed step, a frame
    // before the action is armed.
    guest->MoveToTarget(guest->GetNode()->Position(), [&] { ++arrivals; });
    engine::Node* node = guest->GetNode();
    Frame(engine::Time::kFixedDeltaTime);
    EXPECT_EQ(arrivals, 1);  // armed in this frame's sequences, and run there at once
    Step(50);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(node->Position().x, 5.0f, 0.05f);
}

TEST_F(GuestOrdersTest, ALaterOrderDropsTheEarlierActionWhetherArmedOrNot) {
    BuildHotel();
    Guest* guest = NewGuest({0, 0, -5});
    Step(1);
    int first = 0, second = 0;

    // Armed already: the walk is redirected, the first action never runs.
    guest->MoveToTarget({0, 0, 5}, [&] { ++first; });
    Step(10);
    ASSERT_TRUE(guest->mGuestAI->HasReachCallback());
    guest->MoveToTarget({6, 0, -5}, [&] { ++second; });
    EXPECT_FALSE(guest->mGuestAI->HasReachCallback());
    ASSERT_TRUE(StepUntil([&] { return second > 0; }));
    EXPECT_LT(FlatDistance(guest->GetNode()->Position(), {6, 0, -5}), 0.5f);
    // Walking over the first destination later still does not run it.
    guest->MoveToTarget({0, 0, 5}, [] {});
    Step(600);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Not armed yet: two orders before the next frame; the first one's arming is void, even
    // though the second arrives before either is armed.
    first = second = 0;
    guest->MoveToTarget({-6, 0, 5}, [&] { ++first; });
    guest->MoveToTarget(guest->GetNode()->Position(), [&] { ++second; });
    Step(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(GuestOrdersTest, ASeatIsClaimedAtOnceHeldOnEveryStepAndFreedAtOnce) {
    BuildHotel(kNoSpawn, R"(, {"name": "Seat", "position": [3, 0, 8], "components": [
        {"type": "SofaSeat", "SitTrans": "Sit"}], "children": [{"name": "Sit", "position": [0, 0.3, -0.6],
         "rotation": [0, 90, 0]}]})");
    auto* seat = World().FindNode("Seat")->GetComponent<SofaSeat>();
    engine::Node* sit = seat->SitTrans.Get();
    Guest* guest = SpawnOne();  // listed and stepped by the manager
    ASSERT_EQ(Manager()->GetAStandWaitForCheckGuestFromWaitArea1(), guest);
    Manager()->JoinIntoFirstSitWaitForCheckGuestQueue(guest);

    guest->FindSofaSeat(seat);
    EXPECT_FALSE(seat->IsEmpty);
    EXPECT_EQ(guest->ClaimedSeat(), seat);
    ASSERT_TRUE(StepUntil([&] { return guest->CurState == EGuestState::Sitting; }));
    EXPECT_FALSE(guest->mGuestAI->Enabled());
    EXPECT_EQ(Ani(guest), 2.0f);
    EXPECT_EQ(guest->SeatTrans(), sit);
    for (int i = 0; i < 5; ++i) {
        guest->GetNode()->SetPosition({20, 0, 20});  // pushed off
        guest->GetNode()->SetEulerAngles({0, 10, 0});
        Step(1);
        EXPECT_LT(glm::length(guest->GetNode()->Position() - sit->Position()), 1e-5f);
        EXPECT_NEAR(engine::AngleBetween(guest->GetNode()->Rotation(), sit->Rotation()), 0.0f, 0.01f);
    }

    // A desk takes it: the seat is free before the guest has moved, its state unchanged.
    ASSERT_EQ(Manager()->GetASitWaitForCheckGuestFromWaitArea1(), guest);
    guest->LeaveSofaSeat();
    EXPECT_TRUE(seat->IsEmpty);
    EXPECT_EQ(guest->ClaimedSeat(), nullptr);
    EXPECT_EQ(guest->CurState, EGuestState::Sitting);
    guest->MoveToTarget({0, 0, 0}, [] {});
    EXPECT_EQ(guest->CurState, EGuestState::Moving);
    EXPECT_TRUE(guest->mGuestAI->Enabled());
    EXPECT_EQ(guest->GetNode()->Position().y, 0.0f);  // back on its feet, not at seat height
    Step(30);
    EXPECT_GT(glm::length(guest->GetNode()->Position() - sit->Position()), 0.3f);  // no longer held
    EXPECT_EQ(guest->GetNode()->Position().y, 0.0f);
}

TEST_F(GuestOrdersTest, ALeavingGuestLeavesEveryQueueWalksToTheBirthPointAndReturnsToThePool) {
    BuildHotel();
    Guest* guest = NewGuest({4, 0, 4});
    Manager()->JoinIntoFirstStandWaitForCheckGuestQueue(guest);
    Manager()->JointIntoThirdSitWaitForHaveFunGuestQueue(guest);
    guest->Leave();
    EXPECT_FALSE(InAnyQueue(guest));
    EXPECT_EQ(guest->CurState, EGuestState::Moving);
    EXPECT_EQ(Pool()->IdleCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return Pool()->IdleCount() == 1; }));
    EXPECT_LT(FlatDistance(guest->GetNode()->Position(), kBornPos), 0.5f);
    EXPECT_FALSE(guest->GetNode()->ActiveSelf());
    EXPECT_EQ(guest->GetNode()->Parent(), Pool()->GetNode());
}

TEST_F(GuestOrdersTest, WalkingClosesTheBubbleAndSetsTheWalkingPose) {
    BuildHotelWithSomethingToDo();
    Guest* guest = NewGuest({4, 0, 4});
    guest->MoveToWaitArea1RandomPosWaitForHaveFun();
    ASSERT_TRUE(StepUntil([&] { return guest->CurState == EGuestState::Finding; }));
    Idea* idea = guest->mIdea.Get();
    // The bubble comes once the guest's patience runs short.
    for (int i = 0; i < 5000 && !idea->IsBubbleVisible(); ++i) guest->FixedUpdateGuestData();
    ASSERT_TRUE(idea->IsBubbleVisible());
    guest->MoveToTarget({0, 0, 0}, [] {});
    EXPECT_FALSE(idea->IsShowing());
    EXPECT_FALSE(idea->IsBubbleVisible());
    EXPECT_EQ(Ani(guest), 1.0f);
}

}  // namespace

TEST_F(GuestOrdersTest, AWaitingFloorKeepsItsGuestsInsideItAndOffTheStationsStandingOnIt) {
    // Area 1 gets a floor of its own (3 by 2 around its centre) with a pad, a work circle and
    // a sofa on it: no waiting point falls within reach of any of them.
    BuildHotel(kNoSpawn, R"(,
        {"name": "Pad", "layer": "BuyLocation", "position": [2, 0, 1],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1.8, 1, 1.8]}]},
        {"name": "Circle", "layer": "WorkLocation", "position": [4, 0, 2],
         "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.6}]},
        {"name": "Couch", "layer": "Obstacle", "position": [0.2, 0, 0],
         "components": [{"type": "BoxCollider", "size": [1.2, 1, 0.8]}]})");
    Manager()->waitArea1->AddComponent<WaitingArea>()->halfSize = {3, 2};
    Guest* probe = NewGuest(kArea1);
    int nearPad = 0, nearCircle = 0, nearCouch = 0;
    for (int i = 0; i < 400; ++i) {
        probe->MoveToWaitArea1RandomPosWaitForCheck();
        const Vec3 to = probe->mGuestAI->Destination();
        EXPECT_LE(std::fabs(to.x - kArea1.x), 3 + 1e-4f);
        EXPECT_LE(std::fabs(to.z - kArea1.z), 2 + 1e-4f);
        if (BoxDistance(to, Vec3(2, 0, 1), 0.9f, 0.9f) < 0.45f) ++nearPad;
        if (FlatDistance(to, Vec3(4, 0, 2)) < 0.6f + 0.45f) ++nearCircle;
        if (BoxDistance(to, Vec3(0.2f, 0, 0), 0.6f, 0.4f) < 0.45f) ++nearCouch;
    }
    EXPECT_EQ(nearPad, 0);
    EXPECT_EQ(nearCircle, 0);
    EXPECT_EQ(nearCouch, 0);
}
