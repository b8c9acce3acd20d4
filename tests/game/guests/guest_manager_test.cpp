// The guest manager: the seven queues, spawning with its limit and log line, every guest's
// step, the pool of guests, and the snapshot's queue and guest sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../facilities/test_guest.h"
#include "game/snapshot.h"
#include "game/guests/hotel_stats.h"
#include "guest_fixture.h"

namespace {

using engine::Vec3;

// --- queues ---------------------------------------------------------------------------------

class QueueTest : public GuestFixture {
protected:
    std::vector<Guest*> Guests(int rCount) {
        std::vector<Guest*> out;
        for (int i = 0; i < rCount; ++i)
            out.push_back(
                Build(R"({"name": "G)" + std::to_string(i) + R"(", "components": [{"type": "TestGuest"}]})")
                    ->GetComponent<TestGuest>());
        return out;
    }
    std::vector<Guest*> Contents(EGuestQueue rQueue) {
        std::vector<Guest*> out;
        for (auto& g : Queue(rQueue)) out.push_back(g);
        return out;
    }
};

struct QueueOps {
    EGuestQueue queue;
    void (GuestManager::*join)(Guest*);
    Guest* (GuestManager::*take)();
};
const QueueOps kQueues[] = {
    {EGuestQueue::FirstStandWaitForCheck, &GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue,
     &GuestManager::GetAStandWaitForCheckGuestFromWaitArea1},
    {EGuestQueue::FirstSitWaitForCheck, &GuestManager::JoinIntoFirstSitWaitForCheckGuestQueue,
     &GuestManager::GetASitWaitForCheckGuestFromWaitArea1},
    {EGuestQueue::FirstWaitForHaveFun, &GuestManager::JointIntoFirstWaitForHaveFunGuestQueue,
     &GuestManager::GetAHaveFunGuest},
    {EGuestQueue::SecondStandWaitForCheck, &GuestManager::JointIntoSecondStandWaitForCheckGuestQueue,
     &GuestManager::GetAStandWaitForCheckGuestFromWaitArea2},
    {EGuestQueue::SecondSitWaitForCheck, &GuestManager::JointIntoSecondSitWaitForCheckGuestQueue,
     &GuestManager::GetASitWaitForCheckGuestFromWaitArea2},
    {EGuestQueue::ThirdStandWaitForHaveFun, &GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue,
     &GuestManager::GetAStandWaitForHaveFunGuestFromWaitArea3},
    {EGuestQueue::ThirdSitWaitForHaveFun, &GuestManager::JointIntoThirdSitWaitForHaveFunGuestQueue,
     &GuestManager::GetASitWaitForHaveFunGuestFormWaitArea3},
};

TEST_F(QueueTest, EveryQueueJoinsOnceTakesInJoiningOrderAndRemovesKeepingTheOrder) {
    BuildHotel();
    const std::vector<Guest*> g = Guests(4);
    Guest *a = g[0], *b = g[1], *c = g[2], *d = g[3];
    GuestManager* m = Manager();
    for (const QueueOps& q : kQueues) {
        SCOPED_TRACE(GuestManager::QueueName(q.queue));
        // Empty: none, and still empty.
        EXPECT_EQ((m->*q.take)(), nullptr);
        EXPECT_TRUE(Queue(q.queue).empty());

        // Joining twice leaves one entry; only this queue changes.
        (m->*q.join)(a);
        (m->*q.join)(b);
        (m->*q.join)(a);
        EXPECT_EQ(Contents(q.queue), (std::vector<Guest*>{a, b}));
        EXPECT_EQ(m->WaitingGuestCount(), 2);
        EXPECT_EQ((m->*q.take)(), a);
        EXPECT_EQ((m->*q.take)(), b);
        EXPECT_EQ((m->*q.take)(), nullptr);

        // Removing keeps the guests who stay in the order they joined.
        struct Removal {
            Guest* leaving;
            std::vector<Guest*> left;
        };
        for (const Removal& r : {Removal{c, {a, b, d}}, Removal{a, {b, c, d}}, Removal{d, {a, b, c}}}) {
            for (Guest* x : {a, b, c, d}) (m->*q.join)(x);
            m->RemoveGuest(r.leaving);
            EXPECT_EQ(Contents(q.queue), r.left);
            while ((m->*q.take)()) {
            }
        }
        // A guest in no queue: nothing changes.
        for (Guest* x : {a, b}) (m->*q.join)(x);
        m->RemoveGuest(d);
        EXPECT_EQ(Contents(q.queue), (std::vector<Guest*>{a, b}));
        while ((m->*q.take)()) {
        }
    }

    // One removal takes the guest out of every queue that holds it.
    for (const QueueOps& q : kQueues) {
        (m->*q.join)(b);
        (m->*q.join)(c);
    }
    EXPECT_EQ(m->WaitingGuestCount(), 14);
    m->RemoveGuest(b);
    for (const QueueOps& q : kQueues) EXPECT_EQ(Contents(q.queue), (std::vector<Guest*>{c}));
}

// --- spawning -------------------------------------------------------------------------------

class GuestSpawnTest : public GuestFixture {
protected:
    int LogCount(const std::string& rLine) {
        int n = 0;
        for (std::string l : engine::log::Tail()) {
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
            if (l == rLine) ++n;
        }
        return n;
    }
    static std::string CountLine(int rCount) { return "当前客人总数量为: " + std::to_string(rCount); }
};

TEST_F(GuestSpawnTest, FirstGuestOnTheFirstStepThenOneEachIntervalJoiningAreaOne) {
    BuildHotel(2.0f);
    Step(1);
    ASSERT_EQ(Manager()->AllGuests().size(), 1u);
    Guest* first = Manager()->AllGuests()[0];
    EXPECT_TRUE(InQueue(EGuestQueue::FirstStandWaitForCheck, first));
    EXPECT_EQ(first->CurState, EGuestState::Moving);
    EXPECT_LT(glm::length(first->GetNode()->Position() - kBornPos), 0.3f);  // walked one step from there
    EXPECT_EQ(first->GetNode()->Parent(), nullptr);                         // made new, at the scene root
    EXPECT_EQ(LogCount(CountLine(0)), 1);

    // The interval is counted by adding the step length: the next spawn is the first step at
    // which that count is at least 2 s.
    const int interval = StepsToReach(2.0f);
    for (int k = 1; k <= 3; ++k) {
        Step(interval - 1);
        EXPECT_EQ(Manager()->AllGuests().size(), static_cast<size_t>(k)) << k;
        Step(1);
        EXPECT_EQ(Manager()->AllGuests().size(), static_cast<size_t>(k + 1)) << k;
        EXPECT_EQ(LogCount(CountLine(k)), 1) << k;  // the count before this spawn
    }
    EXPECT_EQ(Queue(EGuestQueue::FirstStandWaitForCheck).size(), 4u);
}

TEST_F(GuestSpawnTest, SixtyQueuedGuestsStopSpawningUntilOneIsTakenOut) {
    BuildHotel(2.0f);
    std::vector<Guest*> queued;
    const QueueOps* q = kQueues;
    for (int i = 0; i < 60; ++i) {
        Guest* g =
            Build(R"({"name": "Q)" + std::to_string(i) + R"(", "components": [{"type": "TestGuest"}]})")
                ->GetComponent<TestGuest>();
        (Manager()->*q[i % GuestManager::kQueueCount].join)(g);
        queued.push_back(g);
    }
    ASSERT_EQ(Manager()->WaitingGuestCount(), 60);
    engine::log::ClearTail();
    Step(300);
    EXPECT_TRUE(Manager()->AllGuests().empty());
    EXPECT_EQ(LogCount(CountLine(60)), 300);  // every step tries again

    Manager()->RemoveGuest(queued[10]);
    Step(1);  // the count has kept running: the very next step spawns
    EXPECT_EQ(Manager()->AllGuests().size(), 1u);
    EXPECT_EQ(LogCount(CountLine(59)), 1);
    EXPECT_EQ(Manager()->WaitingGuestCount(), 60);  // the new guest queues at once
    // That spawn restarted the count: the next attempt is a whole interval later, and full again.
    Step(StepsToReach(2.0f) - 1);
    EXPECT_EQ(LogCount(CountLine(60)), 300);
    Step(1);
    EXPECT_EQ(LogCount(CountLine(60)), 301);
    EXPECT_EQ(Manager()->AllGuests().size(), 1u);
}

TEST_F(GuestSpawnTest, GuestsInLinesCountOnlyTowardTheLobbysCeilingAndGuestsWalkingOutTowardNothing) {
    BuildHotel(0.02f);
    for (int i = 0; i < 80; ++i) {
        Step(1);
        // Every guest is called away at once (as a desk calls it into its line).
        while (Guest* g = Manager()->GetAStandWaitForCheckGuestFromWaitArea1()) g->CurState = EGuestState::Checking;
    }
    EXPECT_EQ(Manager()->WaitingGuestCount(), 0);
    EXPECT_EQ(static_cast<int>(Manager()->AllGuests().size()), Manager()->LobbyCeiling());
    // On their way out they make room at once.
    for (auto& g : Manager()->AllGuests()) g->Leave();
    for (int i = 0; i < 80; ++i) {
        Step(1);
        while (Guest* g = Manager()->GetAStandWaitForCheckGuestFromWaitArea1()) g->Leave();
    }
    EXPECT_EQ(HotelStats::Get().guestsSpawned, Manager()->LobbyCeiling() + 80);
}

// --- every guest's step and the pool --------------------------------------------------------

class GuestPoolTest : public GuestFixture {};

TEST_F(GuestPoolTest, ReturnedGuestsComeBackOldestFirstUnderThePoolAndAreListedOnce) {
    BuildHotel();
    Guest* a = NewGuest({1, 0, 1});
    Guest* b = NewGuest({2, 0, 1});
    Guest* c = NewGuest({3, 0, 1});
    EXPECT_EQ(Pool()->CreatedCount(), 3);
    for (Guest* g : {b, c, a}) Pool()->RecoveryInstance(g);
    for (Guest* g : {b, c, a}) {
        EXPECT_FALSE(g->GetNode()->ActiveSelf());
        EXPECT_EQ(g->GetNode()->Parent(), Pool()->GetNode());
    }
    for (Guest* expected : {b, c, a}) {
        Guest* out = Pool()->GetInstance();
        EXPECT_EQ(out, expected);
        EXPECT_TRUE(out->GetNode()->ActiveSelf());
        EXPECT_EQ(out->GetNode()->Parent(), Pool()->GetNode());  // stays under the pool
    }
    EXPECT_EQ(Pool()->CreatedCount(), 3);
    EXPECT_EQ(Pool()->GetInstance()->GetNode()->Parent(), nullptr);  // pool empty: a new one
    EXPECT_EQ(Pool()->CreatedCount(), 4);
}

TEST_F(GuestPoolTest, AReusedGuestIsListedAndSteppedOnceHoweverOftenItComesBack) {
    BuildHotelWithSomethingToDo(2.0f);
    Step(1);
    Guest* guest = Manager()->AllGuests().at(0);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Manager()->RemoveGuest(guest);
        Pool()->RecoveryInstance(guest);
        ASSERT_TRUE(StepUntil([&] { return guest->GetNode()->ActiveSelf(); }, 200));
        EXPECT_LT(glm::length(guest->GetNode()->Position() - kBornPos), 0.3f);
    }
    EXPECT_EQ(Manager()->AllGuests().size(), 1u);
    // Looking for an activity: its count grows by one step length per fixed step, not more.
    Manager()->RemoveGuest(guest);
    guest->TurnState(EGuestState::Finding);
    Step(10);
    EXPECT_EQ(guest->AngryCountTime(), TimerAfter(10));
}

TEST_F(GuestPoolTest, TheSnapshotReportsQueueSizesByNameAndGuestCounts) {
    BuildHotel(2.0f);
    Step(1 + 2 * StepsToReach(2.0f));  // three guests
    Guest* gone = Manager()->GetAStandWaitForCheckGuestFromWaitArea1();
    Manager()->JointIntoThirdSitWaitForHaveFunGuestQueue(gone);
    Guest* pooled = Manager()->GetAStandWaitForCheckGuestFromWaitArea1();
    Pool()->RecoveryInstance(pooled);
    const nlohmann::json s = GameSnapshot();
    const nlohmann::json& queues = s["queues"];
    ASSERT_EQ(queues.size(), 7u);
    EXPECT_EQ(queues["mFirstStandWaitForCheckGuestQueue"], 1);
    EXPECT_EQ(queues["mThirdSitWaitForHaveFunGuestQueue"], 1);
    for (const char* name : {"mFirstSitWaitForCheckGuestQueue", "mFirstWaitForHaveFunGuestQueue",
                             "mSecondStandWaitForCheckGuestQueue", "mSecondSitWaitForCheckGuestQueue",
                             "mThirdStandWaitForHaveFunGuestQueue"})
        EXPECT_EQ(queues[name], 0) << name;
    EXPECT_EQ(s["guests"]["instances"], 3);
    EXPECT_EQ(s["guests"]["active"], 2);
}

}  // namespace
