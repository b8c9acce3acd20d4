// The carried stack: counting beyond what is shown, payments from hidden and visible pieces,
// the chain on the avatar's back and its sway.
#include <vector>

#include "money_fixture.h"

namespace {

class BackpackTest : public MoneyFixture {
protected:
    BackpackTest() {
        BuildHotel(20);
        // What the gaming panel will show: the carried pieces' money value.
        Backpack::refreshMoneyShow = [this] {
            shown.push_back(Player()->BackMoneyAmount() * GameData::PerMoneyValue());
        };
    }
    /// The chain holds exactly the visible pieces, bottom first, each linked to the one below.
    void ExpectChainMatchesStack() {
        const auto& visible = Back()->AllMoney();
        const auto& chain = Chain()->DynamicCubeList();
        ASSERT_EQ(chain.size(), visible.size());
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].Get(), visible[i]->GetDynamicMoney()) << i;
            EXPECT_TRUE(chain[i]->IsWork()) << i;
            EXPECT_EQ(chain[i]->ParentCube(), i == 0 ? nullptr : chain[i - 1].Get()) << i;
        }
    }
    std::vector<int> shown;
};

TEST_F(BackpackTest, TwentyFivePiecesShowTwentyAndCountTwentyFive) {
    Carry(25);
    EXPECT_EQ(Back()->moneyAmount(), 25);
    EXPECT_EQ(Back()->AllMoney().size(), 20u);
    ExpectChainMatchesStack();
    ASSERT_EQ(shown.size(), 25u);  // refreshed on every piece
    EXPECT_EQ(shown.back(), 125);
    // Each hidden one went back to the pool and came out again as the next piece.
    EXPECT_EQ(Pool()->IdleCount(), 1u);
    EXPECT_EQ(Pool()->CreatedCount(), 21);
}

TEST_F(BackpackTest, PiecesStack013ApartBottomOnTheBackOthersUnderTheChain) {
    PlayerNode()->SetPosition({2, 0, 3});
    PlayerNode()->SetEulerAngles({0, 90, 0});
    Carry(3);
    const auto& visible = Back()->AllMoney();
    engine::Node* bottom = visible[0]->GetNode();
    EXPECT_EQ(bottom->Parent(), Back()->GetNode());
    EXPECT_EQ(bottom->LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(bottom->LocalRotation(), engine::Quat(1, 0, 0, 0));
    for (size_t i = 1; i < visible.size(); ++i) {
        engine::Node* n = visible[i]->GetNode();
        EXPECT_EQ(n->Parent(), Chain()->GetNode());
        const engine::Vec3 d = n->Position() - bottom->Position();
        EXPECT_NEAR(d.x, 0.0f, 1e-5f);
        EXPECT_NEAR(d.y, 0.13f * float(i), 1e-5f);
        EXPECT_NEAR(d.z, 0.0f, 1e-5f);
        EXPECT_LT(engine::AngleBetween(n->Rotation(), bottom->Rotation()), 0.01f);
        EXPECT_EQ(n->LocalScale(), engine::Vec3(1, 1, 1));
    }
}

TEST_F(BackpackTest, HiddenPiecesPayFirstThenTheTopPieceLeaves) {
    Carry(25);
    const auto& visible = Back()->AllMoney();
    engine::Node* top = visible.back()->GetNode();
    for (int paid = 1; paid <= 5; ++paid) {
        Money* money = Back()->RemoveMoney();
        EXPECT_EQ(Back()->moneyAmount(), 25 - paid);
        ASSERT_EQ(visible.size(), 20u);
        for (auto& v : visible) EXPECT_NE(v.Get(), money);
        EXPECT_TRUE(money->GetNode()->ActiveSelf());
        EXPECT_LT(glm::distance(money->GetNode()->Position(), top->Position()), 1e-5f);
        EXPECT_EQ(money->GetNode()->LocalScale(), engine::Vec3(1, 1, 1));
        EXPECT_LT(engine::AngleBetween(money->GetNode()->Rotation(), top->Rotation()), 0.01f);
        Pool()->RecoveryInstance(money);  // as a pad does when it lands
    }
    Money* topMoney = visible.back().Get();
    EXPECT_EQ(Back()->RemoveMoney(), topMoney);  // the sixth payment
    EXPECT_EQ(Back()->moneyAmount(), 19);
    EXPECT_EQ(visible.size(), 19u);
    EXPECT_FALSE(topMoney->GetDynamicMoney()->IsWork());
    EXPECT_EQ(topMoney->GetDynamicMoney()->ParentCube(), nullptr);
    ExpectChainMatchesStack();
    EXPECT_EQ(shown.back(), 95);
}

TEST_F(BackpackTest, LastPieceLeavingEmptiesStackAndChain) {
    Carry(2);
    Back()->RemoveMoney();
    Money* last = Back()->RemoveMoney();
    EXPECT_EQ(Back()->moneyAmount(), 0);
    EXPECT_TRUE(Back()->AllMoney().empty());
    EXPECT_TRUE(Chain()->DynamicCubeList().empty());
    EXPECT_FALSE(last->GetDynamicMoney()->IsWork());
    EXPECT_EQ(shown.back(), 0);
    // A new piece becomes the bottom one again, on the back.
    Carry(1);
    EXPECT_EQ(Back()->AllMoney()[0]->GetNode()->Parent(), Back()->GetNode());
    ExpectChainMatchesStack();
}

TEST_F(BackpackTest, LinkingAPieceAlreadyInTheChainAddsNothing) {
    Carry(2);
    DynamicMoney* second = Back()->AllMoney()[1]->GetDynamicMoney();
    Chain()->AddDynamicMoney(second);
    EXPECT_EQ(Chain()->DynamicCubeList().size(), 2u);
    ExpectChainMatchesStack();
}

TEST_F(BackpackTest, UpperPiecesCoverThreeQuartersOfTheWayEachStepKeepingTheirHeight) {
    Carry(2);
    engine::Node* bottom = Back()->AllMoney()[0]->GetNode();
    engine::Node* second = Back()->AllMoney()[1]->GetNode();
    const engine::Vec3 start = second->Position();
    PlayerNode()->SetPosition({1, 0, 0});  // one unit sideways
    Step();
    EXPECT_FLOAT_EQ(second->Position().x, start.x + 0.75f);
    EXPECT_FLOAT_EQ(second->Position().y, start.y);
    EXPECT_FLOAT_EQ(second->Position().z, start.z);
    Step();
    EXPECT_FLOAT_EQ(second->Position().x, start.x + 0.9375f);
    // It turns with the piece below at once.
    PlayerNode()->SetEulerAngles({0, 45, 0});
    Step();
    EXPECT_LT(engine::AngleBetween(second->Rotation(), bottom->Rotation()), 0.01f);
}

TEST_F(BackpackTest, FullStackBendsBehindTheWalkAndStraightensWhenTheAvatarStops) {
    Carry(20);
    const auto& visible = Back()->AllMoney();
    std::vector<float> heights;
    for (auto& m : visible) heights.push_back(m->GetNode()->Position().y);
    for (int i = 0; i < 10; ++i) {  // walking toward +x
        PlayerNode()->SetPosition(PlayerNode()->Position() + engine::Vec3(0.1f, 0, 0));
        Step();
    }
    // Each piece trails the one below it.
    for (size_t i = 1; i < visible.size(); ++i)
        EXPECT_LT(visible[i]->GetNode()->Position().x, visible[i - 1]->GetNode()->Position().x) << i;
    Step(60);  // standing still
    const engine::Vec3 base = visible[0]->GetNode()->Position();
    for (size_t i = 0; i < visible.size(); ++i) {
        EXPECT_NEAR(visible[i]->GetNode()->Position().x, base.x, 1e-3f) << i;
        EXPECT_NEAR(visible[i]->GetNode()->Position().z, base.z, 1e-3f) << i;
        EXPECT_FLOAT_EQ(visible[i]->GetNode()->Position().y, heights[i]) << i;
    }
}

}  // namespace
