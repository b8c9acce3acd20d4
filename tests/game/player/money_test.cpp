// Money pieces: the pool (pieces are reused, never destroyed) and the collection flight.
#include <set>

#include "engine/fx/renderers.h"
#include "money_fixture.h"

namespace {

class MoneyPoolTest : public MoneyFixture {
protected:
    MoneyPoolTest() { BuildHotel(); }
};

TEST_F(MoneyPoolTest, EmptyPoolMakesAPieceFromTheTemplate) {
    Money* money = Pool()->GetInstance();
    ASSERT_NE(money, nullptr);
    engine::Node* node = money->GetNode();
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy());
    EXPECT_EQ(node->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_NE(node->GetComponent<DynamicMoney>(), nullptr);
    EXPECT_NE(node->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(money->GetDynamicMoney(), node->GetComponent<DynamicMoney>());
    EXPECT_EQ(Pool()->CreatedCount(), 1);
}

TEST_F(MoneyPoolTest, RecycledPiecesComeBackOldestFirstActiveAndStillAtScaleZero) {
    engine::Node* holder = World().CreateNode("Holder");
    holder->SetPosition({3, 1, 2});
    Money* a = Pool()->GetInstance();
    Money* b = Pool()->GetInstance();
    a->GetNode()->SetParent(holder, false);
    a->GetNode()->SetLocalPosition({1, 0, 0});
    Pool()->RecoveryInstance(a);
    Pool()->RecoveryInstance(b);
    for (Money* m : {a, b}) {
        EXPECT_FALSE(m->GetNode()->ActiveSelf());
        EXPECT_EQ(m->GetNode()->Parent(), Pool()->GetNode());
        EXPECT_EQ(m->GetNode()->LocalScale(), engine::Vec3(0, 0, 0));
    }
    EXPECT_EQ(a->GetNode()->Position(), engine::Vec3(4, 1, 2));  // the world position is kept
    EXPECT_EQ(Pool()->IdleCount(), 2u);

    EXPECT_EQ(Pool()->GetInstance(), a);
    EXPECT_TRUE(a->GetNode()->ActiveSelf());
    EXPECT_EQ(a->GetNode()->LocalScale(), engine::Vec3(0, 0, 0));  // its user sets the scale
    EXPECT_EQ(a->GetNode()->Parent(), Pool()->GetNode());
    EXPECT_EQ(Pool()->GetInstance(), b);
    EXPECT_EQ(Pool()->CreatedCount(), 2);
    EXPECT_NE(Pool()->GetInstance(), b);  // empty again: a new piece
    EXPECT_EQ(Pool()->CreatedCount(), 3);
}

TEST_F(MoneyPoolTest, PiecesAreReusedAndNeverDestroyed) {
    std::vector<engine::Handle<Money>> seen;
    for (int round = 0; round < 20; ++round) {
        std::vector<Money*> out;
        for (int i = 0; i < 5; ++i) out.push_back(Pool()->GetInstance());
        for (Money* m : out) Pool()->RecoveryInstance(m);
        for (Money* m : out) seen.push_back(m);
        Frame();  // end of frame: pending destruction would happen here
    }
    EXPECT_EQ(Pool()->CreatedCount(), 5);
    std::set<Money*> distinct;
    for (auto& h : seen) {
        ASSERT_TRUE(h);
        distinct.insert(h.Get());
    }
    EXPECT_EQ(distinct.size(), 5u);
}

class MoneyFlightTest : public MoneyFixture {};

TEST_F(MoneyFlightTest, CollectedPieceHopsThenFliesToTheAvatarAndJoinsItsStack) {
    BuildHotel();
    PlayerNode()->SetPosition({0, 0, -4});
    Money* money = Pool()->GetInstance();
    money->GetNode()->SetPosition({2, 0, 0});
    money->GetNode()->SetLocalScale({1, 1, 1});
    const int earnedBefore = GameData::PlayerTotalEarnMoney();
    money->FlyToPlayer({0, 1, 0});
    EXPECT_TRUE(money->IsSpinning());

    Run(0.3);  // the hop ends one unit along the direction
    EXPECT_NEAR(money->GetNode()->Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(money->GetNode()->Position().x, 2.0f, 1e-4f);
    // The avatar's position was taken when the hop ended: moving it now changes nothing.
    PlayerNode()->SetPosition({10, 0, 10});
    Run(0.3 - 2.0 / 120);
    EXPECT_TRUE(money->IsSpinning());
    EXPECT_EQ(Back()->moneyAmount(), 0);
    EXPECT_LT(glm::distance(money->GetNode()->Position(), engine::Vec3(0, 1, -4)), 0.05f);
    Run(3.0 / 120);  // the second move started on the frame after the hop
    EXPECT_EQ(Back()->moneyAmount(), 1);
    EXPECT_EQ(GameData::PlayerTotalEarnMoney(), earnedBefore + GameData::PerMoneyValue());
    EXPECT_FALSE(money->IsSpinning());
    // On the stack now: the bottom piece, on the avatar's back, unturned.
    EXPECT_EQ(money->GetNode()->Parent(), Back()->GetNode());
    EXPECT_EQ(money->GetNode()->LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(money->GetNode()->LocalRotation(), engine::Quat(1, 0, 0, 0));
    Run(0.5);
    EXPECT_EQ(money->GetNode()->LocalRotation(), engine::Quat(1, 0, 0, 0));  // the spin stays dead
}

TEST_F(MoneyFlightTest, SpinTurnsThroughTheFullRandomAngles) {
    BuildHotel();
    Money* money = Pool()->GetInstance();
    money->GetNode()->SetRotation(engine::Quat(1, 0, 0, 0));
    // The spin's angles: two draws below 180 with the seed the fixture sets.
    engine::Random probe(7);
    const float a = static_cast<float>(probe.Range(0, 180));
    const float b = static_cast<float>(probe.Range(0, 180));
    money->FlyToPlayer({1, 0, 0});
    Run(0.25 - 1e-6);  // half the spin's 0.5 s; the default ease is OutQuad: 0.75 of the way
    const engine::Quat expected = engine::EulerDegrees({0.75f * a, 0.75f * b, 0});
    EXPECT_LT(engine::AngleBetween(money->GetNode()->Rotation(), expected), 0.5f);
}

}  // namespace
