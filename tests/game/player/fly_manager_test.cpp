// Bezier flights: step timing in single precision, the curve point, and the backward sweep.
#include <algorithm>
#include <vector>

#include "money_fixture.h"

namespace {

class FlyTest : public MoneyFixture {
protected:
    FlyTest() { BuildHotel(); }
    engine::Node* NewTarget(const char* rName) { return World().CreateNode(rName); }
};

struct LandingCase {
    float totalTime;
    int landingStep;  // the first step at which the float sum of steps passes 1
};

TEST_F(FlyTest, FlightLandsOnTheFirstStepPastItsTimeAndLeavesOnTheNext) {
    // 0.3 s: t = 0.99999994 after 15 steps; 0.04 s: t is exactly 1 after 2 steps, not yet past.
    for (const LandingCase c :
         {LandingCase{0.3f, 16}, LandingCase{0.18f, 10}, LandingCase{0.15f, 8}, LandingCase{0.04f, 3}}) {
        SCOPED_TRACE(c.totalTime);
        engine::Node* target = NewTarget("Piece");
        std::vector<long> landedAt;
        Flights()->AddFlyObj(target, {0, 0, 0}, {0, 2, 0}, {2, 0, 0}, c.totalTime,
                             [&] { landedAt.push_back(rt.GetTime().fixedStepCount); });
        const long start = rt.GetTime().fixedStepCount;
        Step(c.landingStep - 1);
        ASSERT_EQ(Flights()->FlightCount(), 1u);
        EXPECT_TRUE(Flights()->Flight(0).isFlying);
        EXPECT_LE(Flights()->Flight(0).Ticker(), 1.0f);
        EXPECT_TRUE(landedAt.empty());
        Step();
        EXPECT_FALSE(Flights()->Flight(0).isFlying);
        EXPECT_GT(Flights()->Flight(0).Ticker(), 1.0f);
        ASSERT_EQ(landedAt.size(), 1u);
        EXPECT_EQ(landedAt[0], start + c.landingStep - 1);  // counted after the step's updates
        Step();
        EXPECT_EQ(Flights()->FlightCount(), 0u);
        EXPECT_EQ(landedAt.size(), 1u);
    }
}

TEST_F(FlyTest, ThreeTenthsOfASecondReachesJustBelowOneAfterFifteenSteps) {
    Flights()->AddFlyObj(NewTarget("Piece"), {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0.3f, nullptr);
    Step(15);
    EXPECT_EQ(Flights()->Flight(0).Ticker(), 0.99999994f);
    Step();
    EXPECT_FALSE(Flights()->Flight(0).isFlying);  // no callback: it simply ends
}

TEST_F(FlyTest, CurvePointIsTheQuadraticBezierInWorldSpace) {
    // Under a moved, scaled parent: the flight sets the world position.
    engine::Node* parent = World().CreateNode("Carrier");
    parent->SetPosition({10, 3, -2});
    parent->SetLocalScale({2, 2, 2});
    engine::Node* target = World().CreateNode("Piece", parent);
    target->SetLocalPosition({1, 1, 1});
    const engine::Vec3 before = target->Position();
    Flights()->AddFlyObj(target, {0, 0, 0}, {0, 2, 0}, {2, 0, 0}, 0.08f, nullptr);  // t = 0.25 per step
    EXPECT_EQ(target->Position(), before);  // not moved before its first step
    Step();
    EXPECT_NEAR(target->Position().x, 0.125f, 1e-5f);  // t = 0.25: (2t², 4t(1 − t), 0)
    EXPECT_NEAR(target->Position().y, 0.75f, 1e-5f);
    Step();
    EXPECT_EQ(Flights()->Flight(0).Ticker(), 0.5f);
    EXPECT_NEAR(target->Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(target->Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(target->Position().z, 0.0f, 1e-5f);
    Step(3);  // t = 1.25 on the landing step: past the end point on the curve's continuation
    EXPECT_NEAR(target->Position().x, 3.125f, 1e-4f);
    EXPECT_NEAR(target->Position().y, -1.25f, 1e-4f);
}

TEST_F(FlyTest, SweepStepsEveryFlightOnceWhileFinishedOnesLeave) {
    // Short and long flights interleaved: when the short ones are removed, no long one may
    // miss a step (it would lag behind the float sum of its steps).
    std::vector<engine::Node*> targets;
    std::vector<int> landings;
    for (int i = 0; i < 6; ++i) {
        targets.push_back(NewTarget("Piece"));
        const bool isLong = i % 2 == 1;
        Flights()->AddFlyObj(targets.back(), {0, 0, 0}, {0, 1, 0}, {float(i), 0, 0}, isLong ? 0.3f : 0.04f,
                             [&landings, i] { landings.push_back(i); });
    }
    float t = 0;  // t of a 0.3 s flight, summed step by step
    for (int step = 1; step <= 5; ++step) {
        Step();
        t += (1.0f / 0.3f) * engine::Time::kFixedDeltaTime;
        ASSERT_EQ(Flights()->FlightCount(), step >= 4 ? 3u : 6u) << "step " << step;
        for (size_t k = 0; k < Flights()->FlightCount(); ++k) {
            const FlyState& f = Flights()->Flight(k);
            const size_t i = std::find(targets.begin(), targets.end(), f.Target()) - targets.begin();
            const float expected = i % 2 == 1 ? t : 0.5f * float(step);
            EXPECT_EQ(f.Ticker(), expected) << "flight " << i << " step " << step;
        }
    }
    // The short ones landed together on step 3, swept from the last to the first.
    EXPECT_EQ(landings, (std::vector<int>{4, 2, 0}));
}

TEST_F(FlyTest, FlightsAddedInAStepOrByALandingFirstMoveOnTheNextStep) {
    engine::Node* chained = NewTarget("Chained");
    chained->SetPosition({9, 9, 9});
    Flights()->AddFlyObj(NewTarget("First"), {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0.04f, [&] {
        Flights()->AddFlyObj(chained, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0.3f, nullptr);
    });
    std::vector<engine::Node*> three{NewTarget("A"), NewTarget("B"), NewTarget("C")};
    for (auto* n : three) Flights()->AddFlyObj(n, {0, 0, 0}, {0, 1, 0}, {0, 0, 5}, 0.3f, nullptr);
    Step();
    for (auto* n : three) EXPECT_GT(n->Position().z, 0.0f) << n->Name();
    Step(2);  // the first flight lands and adds the chained one
    ASSERT_EQ(Flights()->FlightCount(), 5u);
    EXPECT_EQ(Flights()->Flight(4).Target(), chained);
    EXPECT_EQ(Flights()->Flight(4).Ticker(), 0.0f);
    EXPECT_EQ(chained->Position(), engine::Vec3(9, 9, 9));
    Step();
    EXPECT_GT(Flights()->Flight(3).Ticker(), 0.0f);
    EXPECT_NEAR(chained->Position().x, 1.0f + 0.0666667f * 0.0666667f, 1e-4f);
}

}  // namespace
