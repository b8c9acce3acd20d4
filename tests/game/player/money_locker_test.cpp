// Cash piles: the slot grid, the starting pieces, guests' payments flying in, the capacity
// bound and collection by the avatar.
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "money_fixture.h"

namespace {

// Checks a cash pile through its whole cycle in a small hotel: pieces are laid into grid slots,
// payments arrive as flights run by the flight manager, and a collection sends the pieces on to
// the avatar's Backpack. The pile is built first and then looked up by its name, so a test calls
// BuildWithPile before it touches ThePile. Flights are advanced by counted fixed steps,
// collections by seconds.
class LockerTest : public MoneyFixture {
protected:
    void BuildWithPile(int rOriAmount, engine::Vec3 rAt = {5, 0, 2}) {
        BuildHotel(20, Pile("Pile", rAt, rOriAmount));
    }
    MoneyLocker* ThePile() { return Locker("Pile"); }
    /// The control point of flight rIndex, from its current point and parameter t.
    engine::Vec3 ControlPoint(size_t rIndex, engine::Vec3 rFrom, engine::Vec3 rTo) {
        // Solves the quadratic Bezier P = u²·from + 2ut·C + t²·to for C. It divides by 2ut, so it
        // works only in mid-flight, with t strictly between 0 and 1; at t = 0.5 it gives C = 2P -
        // from/2 - to/2.
        const FlyState& f = Flights()->Flight(rIndex);
        const float t = f.Ticker(), u = 1 - t;
        return (f.Target()->Position() - u * u * rFrom - t * t * rTo) / (2 * u * t);
    }
};

struct SlotCase {
    int index;
    engine::Vec3 local;
};

TEST_F(LockerTest, PiecesLieInLayersOfFourColumnsByTwoRows) {
    BuildWithPile(18);
    ASSERT_EQ(ThePile()->MoneyCount(), 18u);
    // Slot n lies in layer n / 8, column (n % 8) / 2 and row n % 2, spaced 0.15 up, 0.4 along x
    // and from -0.4 to 0.4 in z. For 13 that is layer 1, column 2, row 1: (0.8, 0.15, 0.4).
    for (const SlotCase c :
         {SlotCase{0, {0, 0, -0.4f}}, SlotCase{1, {0, 0, 0.4f}}, SlotCase{2, {0.4f, 0, -0.4f}},
          SlotCase{5, {0.8f, 0, 0.4f}}, SlotCase{7, {1.2f, 0, 0.4f}}, SlotCase{8, {0, 0.15f, -0.4f}},
          SlotCase{13, {0.8f, 0.15f, 0.4f}}, SlotCase{17, {0, 0.3f, 0.4f}}}) {
        SCOPED_TRACE(c.index);
        engine::Node* n = ThePile()->AllMoneys()[c.index]->GetNode();
        EXPECT_EQ(n->Parent(), ThePile()->GetNode());
        EXPECT_LT(glm::distance(n->LocalPosition(), c.local), 1e-6f);
        EXPECT_EQ(n->LocalRotation(), engine::Quat(1, 0, 0, 0));
    }
}

TEST_F(LockerTest, LaidPoolPiecesGrowFromNothingInAFifthOfASecond) {
    BuildWithPile(0);
    ThePile()->GuestHandInMoney({0, 1, 0});
    Step(16);  // lands: the recycled piece (scale 0) is laid
    ASSERT_EQ(ThePile()->MoneyCount(), 1u);
    engine::Node* n = ThePile()->AllMoneys()[0]->GetNode();
    EXPECT_LT(n->LocalScale().x, 0.2f);
    Run(0.1);
    EXPECT_GT(n->LocalScale().x, 0.2f);
    EXPECT_LT(n->LocalScale().x, 1.0f);
    Run(0.1);
    EXPECT_EQ(n->LocalScale(), engine::Vec3(1, 1, 1));
}

TEST_F(LockerTest, StartingPiecesOnlyUntilTheFirstStepIsDone) {
    BuildWithPile(10);
    EXPECT_EQ(ThePile()->MoneyCount(), 10u);
    // The flag is kept outside the scene, so it outlasts the unload and the second pile, built
    // alike, starts empty.
    GameData::SetIsFinishFistStep(true);
    World().UnloadScene();
    BuildWithPile(10);
    EXPECT_EQ(ThePile()->MoneyCount(), 0u);
}

TEST_F(LockerTest, PaymentFliesInThroughARandomControlPointAndIsLaidWhenItLands) {
    BuildWithPile(3);
    const engine::Vec3 from{1, 1, 1};
    // Three pieces lie in slots 0 to 2, so the next is slot 3: column 1, row 1.
    const engine::Vec3 slot = ThePile()->GetNode()->Position() + engine::Vec3(0.4f, 0, 0.4f);  // n = 3
    for (int i = 0; i < 3; ++i) ThePile()->GuestHandInMoney(from);  // one served guest
    ASSERT_EQ(Flights()->FlightCount(), 3u);
    // Stops about halfway, where ControlPoint can divide by 2ut.
    Step(8);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Flights()->Flight(i).Target()->LocalScale(), engine::Vec3(1, 1, 1));
        const engine::Vec3 offset = ControlPoint(i, from, slot) - from;
        EXPECT_GE(offset.x, -1.0f - 1e-3f);
        EXPECT_LE(offset.x, -0.5f + 1e-3f);
        EXPECT_GE(offset.y, 1.0f - 1e-3f);
        EXPECT_LE(offset.y, 2.0f + 1e-3f);
        EXPECT_GE(offset.z, -1.0f - 1e-3f);
        EXPECT_LE(offset.z, 1.0f + 1e-3f);
    }
    // 8 + 7 = 15 steps bring the pieces to the slot, but they are laid only on the 16th, which is
    // why the other tests use Step(16).
    Step(7);  // all three aim at the same slot, the next one when they left
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(Flights()->Flight(i).Target()->Position(), slot), 1e-4f);
    EXPECT_EQ(ThePile()->MoneyCount(), 3u);
    Step();  // they land together and are laid one after the other
    ASSERT_EQ(ThePile()->MoneyCount(), 6u);
    // Slots 3, 4 and 5: each piece takes its slot from the count at landing, not from the point it
    // flew to.
    const engine::Vec3 laid[] = {{0.4f, 0, 0.4f}, {0.8f, 0, -0.4f}, {0.8f, 0, 0.4f}};
    for (int n = 3; n < 6; ++n)
        EXPECT_LT(glm::distance(ThePile()->AllMoneys()[n]->GetNode()->LocalPosition(), laid[n - 3]), 1e-6f)
            << n;
}

TEST_F(LockerTest, FullPileHoldsOneMoreThanItsBoundAndDropsFurtherPayments) {
    // A piece is refused only once the count is above 32, so the 33rd still goes in and the 34th
    // does not.
    BuildWithPile(40);  // laying stops at 32 + 1
    ASSERT_EQ(ThePile()->MaxAmount(), 32);
    EXPECT_EQ(ThePile()->MoneyCount(), 33u);
    const int made = Pool()->CreatedCount();
    ThePile()->GuestHandInMoney({0, 1, 0});
    // Taken while the flight still exists, since the landing ends it.
    Money* flying = Flights()->Flight(0).Target()->GetComponent<Money>();
    Step(16);
    EXPECT_EQ(ThePile()->MoneyCount(), 33u);
    EXPECT_EQ(Pool()->IdleCount(), 1u);  // the money is lost, the piece back in the pool
    EXPECT_FALSE(flying->GetNode()->ActiveSelf());
    EXPECT_EQ(Pool()->CreatedCount(), made + 1);
}

TEST_F(LockerTest, PileBelowItsBoundTakesThe33rdPiece) {
    BuildWithPile(32);
    ThePile()->GuestHandInMoney({0, 1, 0});
    Step(16);
    EXPECT_EQ(ThePile()->MoneyCount(), 33u);
    // Index 32 opens the fifth layer: 32 / 8 = 4, and 4 × 0.15 = 0.6.
    EXPECT_LT(
        glm::distance(ThePile()->AllMoneys()[32]->GetNode()->LocalPosition(), engine::Vec3(0, 0.6f, -0.4f)),
        1e-6f);
}

TEST_F(LockerTest, CollectingAPileCarriesEveryPieceAndCountsItsEarnings) {
    BuildWithPile(5);
    const int earned = GameData::PlayerTotalEarnMoney();
    std::vector<Money*> pieces;
    // HandInMoney empties the list at once, so the pieces are noted beforehand.
    for (auto& m : ThePile()->AllMoneys()) pieces.push_back(m.Get());
    ThePile()->HandInMoney();
    EXPECT_EQ(ThePile()->MoneyCount(), 0u);  // empty at once
    for (Money* m : pieces) EXPECT_TRUE(m->IsSpinning());
    // The hop and the flight to the avatar take 0.3 s each, so nothing has arrived just before 0.6
    // s.
    Run(0.59);
    EXPECT_EQ(Back()->moneyAmount(), 0);
    Run(0.01 + 2.0 / 120);  // 0.6 s, and the frame on which the second move starts
    EXPECT_EQ(Back()->moneyAmount(), 5);
    // Five pieces at 5 each.
    EXPECT_EQ(GameData::PlayerTotalEarnMoney(), earned + 25);
    // The pile's order is kept: the piece from slot 0 ends up at the bottom of the stack.
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(Back()->AllMoney()[i].Get(), pieces[i]);
    // The next payment lands in slot 0.
    ThePile()->GuestHandInMoney({0, 1, 0});
    Step(16);
    ASSERT_EQ(ThePile()->MoneyCount(), 1u);
    EXPECT_LT(glm::distance(ThePile()->AllMoneys()[0]->GetNode()->LocalPosition(), engine::Vec3(0, 0, -0.4f)),
              1e-6f);
}

TEST_F(LockerTest, CollectedPiecesHopAwayFromThePileAndUpward) {
    BuildWithPile(8);
    std::vector<engine::Vec3> before;
    for (auto& m : ThePile()->AllMoneys()) before.push_back(m->GetNode()->Position());
    std::vector<Money*> pieces;
    for (auto& m : ThePile()->AllMoneys()) pieces.push_back(m.Get());
    const engine::Vec3 origin = ThePile()->GetNode()->Position();
    ThePile()->HandInMoney();
    Run(0.3);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The hop is one unit long whatever the slot. Slot 0 is offset by (0, 0, -0.4); with the
        // lift that is (0, 0.6, -0.4), or about (0, 0.83, -0.55) once normalized.
        const engine::Vec3 dir = glm::normalize(before[i] - origin + engine::Vec3(0, 0.6f, 0));
        EXPECT_LT(glm::distance(pieces[i]->GetNode()->Position(), before[i] + dir), 1e-3f) << i;
    }
}

TEST_F(LockerTest, CollectingAnEmptyPileDoesNothing) {
    BuildWithPile(0);
    ThePile()->HandInMoney();
    Run(1.0);
    EXPECT_EQ(Back()->moneyAmount(), 0);
    EXPECT_EQ(Pool()->CreatedCount(), 0);
}

TEST_F(LockerTest, TemplateCarriesATriggerOnTheMoneyLockerLayer) {
    // The JSON from Pile names only the MoneyLocker, so the collider and the layer come from the
    // template.
    BuildWithPile(0);
    engine::Node* pile = ThePile()->GetNode();
    auto* box = pile->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(pile->Layer(), engine::layers::ByName("MoneyLocker"));
}

}  // namespace
