// The invariants the running game is checked against, each caught when broken on purpose.
#include <gtest/gtest.h>

#include "../facilities/test_guest.h"
#include "../guests/guest_fixture.h"
#include "game/autoplay/invariants.h"
#include "game/player/buy_location.h"
#include "game/player/money.h"
#include "test_support.h"

namespace {

class InvariantsTest : public GameTest {};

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

TEST_F(InvariantsTest, APooledMoneyPieceMustBeInactive) {
    Build(R"({"name": "MoneyPool", "components": [{"type": "MoneyPool", "mMoneyPrefab": "Prefabs/Money"}]})");
    Frame();
    Money* piece = MoneyPool::Instance()->GetInstance();
    MoneyPool::Instance()->RecoveryInstance(piece);
    InvariantChecker checker;
    checker.Check(World(), 0);
    EXPECT_FALSE(checker.Broken());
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
    Manager()->JointIntoThirdSitWaitForHaveFunGuestQueue(b);
    checker.Check(World(), 0.1);
    EXPECT_EQ(checker.BrokenRules(), std::vector<std::string>{"one queue"});
    bool named = false;
    for (auto& l : engine::log::Tail())
        named = named || (l.find("guest B#") != std::string::npos &&
                          l.find(GuestManager::QueueName(EGuestQueue::FirstStandWaitForCheck)) != std::string::npos &&
                          l.find(GuestManager::QueueName(EGuestQueue::ThirdSitWaitForHaveFun)) != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
