// The invariants the running game is checked against, each caught when broken on purpose.
#include <gtest/gtest.h>

#include "../facilities/test_guest.h"
#include "../guests/guest_fixture.h"
#include "game/autoplay/invariants.h"
#include "game/guests/guest_ai_path.h"
#include "game/player/buy_location.h"
#include "game/player/money.h"
#include "test_support.h"

namespace {

class InvariantsTest : public GameTest {};

// The first check only notes the price; later ones compare with what was seen since. That is why
// 30 breaks the rule after 25 although it is still below the 40 the pad started with.
TEST_F(InvariantsTest, APadPriceMayFallButNeverRise) {
    engine::Node* pad = Build(R"({"name": "Pad", "components": [{"type": "BuyLocation", "Amount": 40, "mTargetAmount": 40}]})");
    auto* location = pad->GetComponent<BuyLocation>();
    InvariantChecker checker;
    checker.Check(World(), 0);
    location->Amount = 25;  // paid in
    checker.Check(World(), 0.1);
    EXPECT_FALSE(checker.Broken());
    location->Amount = 30;
    checker.Check(World(), 0.2);
    ASSERT_TRUE(checker.Broken());
    EXPECT_EQ(checker.BrokenRules(), std::vector<std::string>{"pad price"});
    EXPECT_TRUE(LogHas("Invariant broken: pad price:"));
    // One line per rule, however often it breaks again.
    location->Amount = 35;
    checker.Check(World(), 0.3);
    int lines = 0;
    for (auto& l : engine::log::Tail()) lines += l.find("Invariant broken") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(InvariantsTest, APadKeepsItsPriceSeenWhenTheSceneIsSearchedAgain) {
    engine::Node* first = Build(R"({"name": "PadA", "components": [{"type": "BuyLocation", "Amount": 40}]})");
    engine::Node* second = Build(R"({"name": "PadB", "components": [{"type": "BuyLocation", "Amount": 60}]})");
    InvariantChecker checker;
    checker.Check(World(), 0);
    World().Destroy(first);  // the other pad comes first in the next search
    Frame();
    second->GetComponent<BuyLocation>()->Amount = 70;
    // A time past kRescanInterval makes the checker search the scene again. If that search started
    // with fresh prices, 70 would pass as a first sight; the 60 seen earlier has to survive for
    // the rise to show.
    checker.Check(World(), InvariantChecker::kRescanInterval + 1);
    EXPECT_EQ(checker.BrokenRules(), std::vector<std::string>{"pad price"});
}

TEST_F(InvariantsTest, APooledMoneyPieceMustBeInactive) {
    Build(R"({"name": "MoneyPool", "components": [{"type": "MoneyPool", "mMoneyPrefab": "Prefabs/Money"}]})");
    Frame();
    Money* piece = MoneyPool::Instance()->GetInstance();
    MoneyPool::Instance()->RecoveryInstance(piece);
    InvariantChecker checker;
    checker.Check(World(), 0);
    EXPECT_FALSE(checker.Broken());
    // The piece was handed back with RecoveryInstance and not taken out again, so switching its
    // node on is enough to break the rule.
    piece->GetNode()->SetActive(true);  // in the pool and in play at once
    checker.Check(World(), 0.1);
    EXPECT_EQ(checker.BrokenRules(), std::vector<std::string>{"idle pools"});
}

class QueueInvariantTest : public GuestFixture {};

TEST_F(QueueInvariantTest, AGuestInTwoQueuesIsCaughtWithBothNamed) {
    BuildHotel();
    auto guest = [&](const char* rName) {
        return Build(std::string(R"({"name": ")") + rName + R"(", "components": [{"type": "TestGuest"}]})")
            ->GetComponent<TestGuest>();
    };
    Guest* a = guest("A");
    Guest* b = guest("B");
    Guest* c = guest("C");
    Manager()->JoinIntoFirstStandWaitForCheckGuestQueue(a);
    Manager()->JoinIntoFirstStandWaitForCheckGuestQueue(b);
    Manager()->JointIntoFirstWaitForHaveFunGuestQueue(c);
    InvariantChecker checker;
    checker.Check(World(), 0);
    EXPECT_FALSE(checker.Broken());  // three guests, one queue each
    // Joining a second queue does not take b out of the first, which is how the double membership
    // comes about here.
    Manager()->JointIntoThirdSitWaitForHaveFunGuestQueue(b);
    checker.Check(World(), 0.1);
    EXPECT_EQ(checker.BrokenRules(), std::vector<std::string>{"one queue"});
    // One single log line must hold the guest and both queue names; finding them spread over
    // several lines does not count.
    bool named = false;
    for (auto& l : engine::log::Tail())
        named = named || (l.find("guest B#") != std::string::npos &&
                          l.find(GuestManager::QueueName(EGuestQueue::FirstStandWaitForCheck)) != std::string::npos &&
                          l.find(GuestManager::QueueName(EGuestQueue::ThirdSitWaitForHaveFun)) != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(QueueInvariantTest, AWalkLongerThanItsLimitIsCaughtAndItsClockRestartsOrWaits) {
    BuildHotel();
    Guest* first = SpawnOne();
    // Being second makes the checker look past the head of the list, and the other guest's
    // destination is cleared below so that its walk cannot be the one reported.
    Guest* walker = SpawnOne();  // second in the manager's list
    auto* ai = walker->GetComponent<GuestAIPath>();
    ASSERT_TRUE(ai && ai->HasDestination());
    first->GetComponent<GuestAIPath>()->ClearDestination();  // only the walker walks
    constexpr double kLimit = InvariantChecker::kLongestWalk;
    InvariantChecker checker;
    // Nothing steps the guests here: their walks last as long as the checks say.
    checker.Check(World(), 0);
    checker.Check(World(), kLimit - 1);
    EXPECT_FALSE(checker.Broken());
    ai->SetDestination(ai->Destination() + engine::Vec3(1, 0, 0));  // a new walk starts its clock
    // The new destination is first seen here, so the next check at twice the limit finds a walk of
    // the limit less 10. Had the old clock run on from 0, this check would already be 10 over.
    checker.Check(World(), kLimit + 10);
    checker.Check(World(), 2 * kLimit);
    EXPECT_FALSE(checker.Broken());
    ai->SetCanMove(false);  // held still: the clock waits
    // This check finds the walker held, so its time counts from here once it may move: the check
    // at 5 limits - 1 is one second short, and the one at 5 limits + 1 is one second over.
    checker.Check(World(), 4 * kLimit);
    ai->SetCanMove(true);
    checker.Check(World(), 5 * kLimit - 1);
    EXPECT_FALSE(checker.Broken());
    checker.Check(World(), 5 * kLimit + 1);
    EXPECT_EQ(checker.BrokenRules(), std::vector<std::string>{"walk arrives"});
    bool named = false;
    for (auto& l : engine::log::Tail()) named = named || l.find("guest " + walker->GetNode()->Name() + "#") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
