// Anger: a guest looking for an activity for 150 s grows angry and leaves; nobody else does;
// the angry effect; a guest taken again from the pool starts its next visit calm.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/fx/renderers.h"
#include "game/facilities/sofa_seat.h"
#include "guest_fixture.h"

namespace {

using engine::Vec3;

class GuestAngerTest : public GuestFixture {
protected:
    /// Patience runs only where something is bought to do (the last test): every hotel here
    /// has it.
    void BuildHotel(float rSpawnInterval = kNoSpawn, const std::string& rExtra = "") {
        BuildHotelWithSomethingToDo(rSpawnInterval, rExtra);
    }
    /// The one guest the manager spawns (and steps), standing in area 1 after check-in.
    Guest* SpawnedFindingGuest() {
        Guest* guest = SpawnOne();
        Manager()->RemoveGuest(guest);
        guest->MoveToWaitArea1RandomPosWaitForHaveFun();
        EXPECT_TRUE(StepUntil([&] { return guest->CurState == EGuestState::Finding; }));
        return guest;
    }
    engine::ParticleEffect* Effect(Guest* rGuest) { return rGuest->angryEffect.Get(); }
};

TEST_F(GuestAngerTest, AFindingGuestLeavesOnTheFirstStepItsTimeReachesTheLimit) {
    BuildHotel();
    Guest* guest = SpawnedFindingGuest();
    ASSERT_EQ(guest->AngryTime(), 150.0f);
    ASSERT_EQ(guest->AngryCountTime(), 0.0f);
    const int limit = StepsToReach(150.0f);
    Step(limit - 1);
    EXPECT_EQ(guest->CurState, EGuestState::Finding);
    EXPECT_FALSE(guest->IsAngry());
    EXPECT_TRUE(InQueue(EGuestQueue::FirstWaitForHaveFun, guest));
    Step(1);
    EXPECT_TRUE(guest->IsAngry());
    EXPECT_TRUE(Effect(guest)->IsPlaying());
    EXPECT_EQ(guest->CurState, EGuestState::Moving);
    EXPECT_FALSE(InAnyQueue(guest));
    EXPECT_NEAR(guest->mGuestAI->Destination().x, kBornPos.x, 0.01f);
    EXPECT_NEAR(guest->mGuestAI->Destination().z, kBornPos.z, 0.01f);
    // Angry all the way out, then back in the pool.
    ASSERT_TRUE(StepUntil([&] { return Pool()->IdleCount() == 1; }));
    EXPECT_TRUE(guest->IsAngry());
    EXPECT_TRUE(Effect(guest)->IsPlaying());
}

TEST_F(GuestAngerTest, ReachingTheLimitExactlyIsEnough) {
    // A limit the count hits exactly after 7 steps: the guest leaves on step 7, not 8.
    const float exact = TimerAfter(7);
    char limit[32];
    std::snprintf(limit, sizeof limit, "%.9g", exact);
    BuildHotel(kNoSpawn,
               std::string(R"(, {"prefab": "Prefabs/Guest", "name": "Impatient", "position": [3, 0, 3],
        "components": [{"type": "Guest", "mAngryTime": )") +
                   limit + "}]}");
    auto* guest = World().FindNode("Impatient")->GetComponent<Guest>();
    ASSERT_EQ(guest->AngryTime(), exact);
    guest->TurnState(EGuestState::Finding);
    for (int i = 0; i < 6; ++i) guest->FixedUpdateGuestData();
    EXPECT_FALSE(guest->IsAngry());
    guest->FixedUpdateGuestData();
    EXPECT_TRUE(guest->IsAngry());
    EXPECT_EQ(guest->CurState, EGuestState::Moving);
}

TEST_F(GuestAngerTest, EnteringFindingRestartsTheCountAndWalkingPausesIt) {
    BuildHotel();
    Guest* guest = SpawnedFindingGuest();
    Step(100);
    const float after100 = TimerAfter(100);
    EXPECT_EQ(guest->AngryCountTime(), after100);
    guest->TurnState(EGuestState::Finding);  // already Finding: nothing changes
    EXPECT_EQ(guest->AngryCountTime(), after100);

    guest->MoveToTarget(guest->GetNode()->Position() + Vec3(3, 0, 0), [] {});
    Step(200);
    EXPECT_EQ(guest->AngryCountTime(), after100);  // stopped, not reset
    guest->TurnState(EGuestState::Finding);
    EXPECT_EQ(guest->AngryCountTime(), 0.0f);
    Step(1);
    EXPECT_EQ(guest->AngryCountTime(), TimerAfter(1));
}

TEST_F(GuestAngerTest, GuestsWaitingToCheckInSeatedInLinesOrAtSpotsNeverGrowAngry) {
    BuildHotel(kNoSpawn, R"(, {"name": "Seat", "position": [3, 0, 8], "components": [
        {"type": "SofaSeat", "SitTrans": "."}]})");
    Guest* guest = SpawnOne();  // waiting in area 1 to check in
    ASSERT_TRUE(StepUntil([&] { return !guest->mGuestAI->HasDestination(); }));
    const int pastLimit = StepsToReach(150.0f) + 50;
    struct Case {
        const char* name;
        std::function<void()> put;
        EGuestState state;
    };
    auto* seat = World().FindNode("Seat")->GetComponent<SofaSeat>();
    const Case cases[] = {
        {"waiting to check in", [] {}, EGuestState::Moving},
        {"seated", [&] { guest->FindSofaSeat(seat); }, EGuestState::Sitting},
        {"in a desk line", [&] { guest->CurState = EGuestState::Checking; }, EGuestState::Checking},
        {"in a toilet line", [&] { guest->CurState = EGuestState::Waiting; }, EGuestState::Waiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.put();
        Step(pastLimit);
        EXPECT_EQ(guest->CurState, c.state);
        EXPECT_FALSE(guest->IsAngry());
        EXPECT_EQ(Pool()->IdleCount(), 0u);
    }
}

TEST_F(GuestAngerTest, TheEffectPlaysOnceWhenAngerStartsAndStopsOnlyWhenItEnds) {
    BuildHotel();
    Guest* guest = NewGuest({3, 0, 3});
    engine::ParticleEffect* effect = Effect(guest);
    ASSERT_FALSE(effect->IsPlaying());

    // Calm guest told to calm down: the effect (played by something else here) is left alone.
    effect->Play();
    guest->TurnAngry(false);
    EXPECT_TRUE(effect->IsPlaying());
    effect->Stop();

    Step(3);
    guest->TurnAngry(true);
    const double started = effect->StartTime();
    EXPECT_TRUE(effect->IsPlaying());
    Step(3);
    guest->TurnAngry(true);
    EXPECT_EQ(effect->StartTime(), started);  // not played again
    guest->TurnAngry(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(guest->IsAngry());
}

TEST_F(GuestAngerTest, AGuestTakenAgainFromThePoolStartsCalm) {
    BuildHotel(2.0f);
    Guest* guest = SpawnedFindingGuest();
    guest->TurnAngry(true);
    guest->Leave();
    ASSERT_TRUE(StepUntil([&] { return Pool()->IdleCount() == 1; }));
    // Keep the other spawned guests out of the way: only the angry one is in the pool.
    const size_t before = Manager()->AllGuests().size();
    ASSERT_TRUE(StepUntil([&] { return guest->GetNode()->ActiveSelf(); }, 200));  // reused by a spawn
    EXPECT_EQ(Manager()->AllGuests().size(), before);
    EXPECT_TRUE(InQueue(EGuestQueue::FirstStandWaitForCheck, guest));
    EXPECT_EQ(guest->CurState, EGuestState::Moving);
    EXPECT_FALSE(guest->IsAngry());
    EXPECT_FALSE(Effect(guest)->IsPlaying());
    EXPECT_EQ(guest->AngryCountTime(), 0.0f);

    Manager()->RemoveGuest(guest);
    guest->MoveToWaitArea1RandomPosWaitForHaveFun();
    ASSERT_TRUE(StepUntil([&] { return guest->CurState == EGuestState::Finding; }));
    EXPECT_FALSE(guest->IsAngry());
    EXPECT_FALSE(Effect(guest)->IsPlaying());
    EXPECT_EQ(guest->AngryCountTime(), 0.0f);
}

TEST_F(GuestAngerTest, WithNothingBoughtToDoInItsAreaAGuestWaitsCalmlyUntilSomethingOpens) {
    GuestFixture::BuildHotel();
    Guest* guest = SpawnedFindingGuest();
    Step(StepsToReach(150.0f) + 100);
    EXPECT_EQ(guest->CurState, EGuestState::Finding);
    EXPECT_FALSE(guest->IsAngry());
    EXPECT_EQ(guest->AngryCountTime(), 0.0f);
}

}  // namespace
