// What moves in fixed steps is drawn between its last two fixed-step poses; what moved
// since the last step is drawn where it is.
#include <gtest/gtest.h>

#include "platform/pose_history.h"
#include "test_support.h"

namespace {

/// Moves its node 1 unit along x on every fixed step.
class Stepper : public engine::Component {
public:
    void FixedUpdate() override {
        if (moving) GetNode()->SetLocalPosition(GetNode()->LocalPosition() + engine::Vec3(1, 0, 0));
    }
    bool moving = true;
};

class PoseHistoryTest : public GameTest {
protected:
    PoseHistoryTest() {
        loop.AddAfterFixedStep([this] { history.Record(World()); });
    }
    platform::PoseHistory history;
};

TEST_F(PoseHistoryTest, AFixedStepMoverIsDrawnBetweenItsLastTwoSteps) {
    engine::Node* n = World().CreateNode("Mover");
    n->AddComponent<Stepper>();
    loop.Frame(0.02f);   // step 1: x = 1
    loop.Frame(0.02f);   // step 2: x = 2
    loop.Frame(0.005f);  // no step; a quarter of the way to the next
    ASSERT_EQ(n->LocalPosition().x, 2.0f);
    const float alpha = rt.GetTime().fixedAlpha;
    EXPECT_NEAR(alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(history.Resolve(*n, alpha).position.x, 1.25f, 1e-4f);
    loop.Frame(0.01f);  // three quarters
    EXPECT_NEAR(history.Resolve(*n, rt.GetTime().fixedAlpha).position.x, 1.75f, 1e-4f);
}

TEST_F(PoseHistoryTest, ANodeMovedSinceTheLastStepIsDrawnWhereItIs) {
    engine::Node* n = World().CreateNode("Tweened");
    n->AddComponent<Stepper>();
    loop.Frame(0.02f);
    loop.Frame(0.02f);
    n->SetLocalPosition({5, 0, 0});  // as a tween in Update would
    EXPECT_EQ(history.Resolve(*n, 0.5f).position.x, 5.0f);
}

TEST_F(PoseHistoryTest, ANodeThatStandsStillOrIsNewIsDrawnWhereItIs) {
    engine::Node* still = World().CreateNode("Still");
    still->SetLocalPosition({3, 0, 0});
    loop.Frame(0.02f);
    loop.Frame(0.02f);
    EXPECT_EQ(history.Resolve(*still, 0.5f).position.x, 3.0f);

    engine::Node* fresh = World().CreateNode("Fresh");
    fresh->AddComponent<Stepper>();
    loop.Frame(0.02f);  // its first recorded step: nothing to come from yet
    EXPECT_EQ(history.Resolve(*fresh, 0.5f).position.x, 1.0f);
}

TEST_F(PoseHistoryTest, AMoverThatStopsIsDrawnWhereItStopped) {
    engine::Node* n = World().CreateNode("Mover");
    auto* stepper = n->AddComponent<Stepper>();
    loop.Frame(0.02f);  // x = 1
    loop.Frame(0.02f);  // x = 2
    stepper->moving = false;
    loop.Frame(0.02f);  // still x = 2: the last step moved nothing
    ASSERT_EQ(n->LocalPosition().x, 2.0f);
    EXPECT_EQ(history.Resolve(*n, 0.25f).position.x, 2.0f);
    stepper->moving = true;
    loop.Frame(0.02f);  // x = 3: between 2 and 3 again
    EXPECT_NEAR(history.Resolve(*n, 0.5f).position.x, 2.5f, 1e-4f);
}

TEST_F(PoseHistoryTest, DestroyedNodesAreForgotten) {
    for (int i = 0; i < 10; ++i) World().CreateNode("N" + std::to_string(i))->AddComponent<Stepper>();
    loop.Frame(0.02f);
    const size_t before = history.Size();
    for (auto& r : World().Roots()) World().Destroy(r.get());
    for (int i = 0; i < 30; ++i) loop.Frame(0.02f);
    EXPECT_LT(history.Size(), before);
    EXPECT_EQ(history.Size(), 0u);
}

}  // namespace
