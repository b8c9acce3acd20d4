// Animator parameters become poses: walking bobs and swings the limbs, sitting lowers,
// lying turns the body flat, lazing slumps and shows "zzz", a hit squashes, push doors swing
// and slide doors slide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "platform/poses.h"
#include "test_support.h"

namespace {

using engine::Vec3;

// The fourth column of the body matrix is its translation, so y is the height above the resting
// place.
Vec3 Lift(const platform::Pose& p) {
    return Vec3(p.body[3]);
}
// The second column is where the body's y axis ends up. Normalising drops any squash, so the
// result tells only the tilt: y is 1 upright and 0 lying flat.
Vec3 Up(const platform::Pose& p) {
    return glm::normalize(Vec3(p.body[1]));
}

class PosesTest : public GameTest {
protected:
    engine::Animator* MakeAnimator(const std::string& rRig = "Guest") {
        auto* a = World().CreateNode("Character")->AddComponent<engine::Animator>();
        a->rig = rRig;
        return a;
    }
    /// Evaluates frames of rDt from rFrom to rTo seconds, returning the last pose.
    platform::Pose Play(engine::Animator& a, double rFrom, double rTo, float rDt = 1.0f / 60) {
        // Time is absolute and the PoseAnimator is shared by all calls, so a test that continues a
        // motion starts the next Play about where the last one stopped.
        platform::Pose p;
        for (double t = rFrom; t <= rTo + 1e-9; t += rDt) {
            p = poses.Evaluate(a, t, rDt);
            poses.EndFrame();
        }
        return p;
    }
    platform::PoseAnimator poses;
};

TEST_F(PosesTest, StandingStillKeepsTheBodyUprightOnTheFloor) {
    auto* a = MakeAnimator();
    const auto p = Play(*a, 0, 1);
    EXPECT_NEAR(Lift(p).y, 0.0f, 0.03f);
    EXPECT_GT(Up(p).y, 0.99f);
    EXPECT_EQ(p.armSwing, 0.0f);
    EXPECT_EQ(p.zzz, 0.0f);
}

TEST_F(PosesTest, WalkingBobsAndSwingsTheLimbsBothWays) {
    auto* a = MakeAnimator();
    a->SetFloat("AniIndex", 1);
    // Minima start high and maxima low, so the first sample within -1 to 1 replaces both.
    float minLift = 1, maxLift = -1, minArm = 1, maxArm = -1;
    for (double t = 0; t < 1.0; t += 1.0 / 60) {
        const auto p = poses.Evaluate(*a, t, 1.0f / 60);
        poses.EndFrame();
        minLift = std::min(minLift, Lift(p).y);
        maxLift = std::max(maxLift, Lift(p).y);
        minArm = std::min(minArm, p.armSwing);
        maxArm = std::max(maxArm, p.armSwing);
    }
    EXPECT_GT(maxLift - minLift, 0.04f);
    // The arm must pass well to both sides of rest; a swing to one side alone would satisfy only
    // one of these two checks.
    EXPECT_LT(minArm, -0.3f);
    EXPECT_GT(maxArm, 0.3f);
    // The avatar walks on the bool "Run" the same way.
    auto* b = MakeAnimator("Player");
    b->SetBool("Run", true);
    float maxLeg = 0;
    for (double t = 0; t < 1.0; t += 1.0 / 60) {
        maxLeg = std::max(maxLeg, std::fabs(poses.Evaluate(*b, t, 1.0f / 60).legSwing));
        poses.EndFrame();
    }
    EXPECT_GT(maxLeg, 0.3f);
}

TEST_F(PosesTest, SittingLowersTheBodyAndLiftsTheLegs) {
    auto* a = MakeAnimator();
    a->SetBool("Sit", true);
    const auto p = Play(*a, 0, 1);
    EXPECT_LT(Lift(p).y, -0.2f);
    EXPECT_LT(p.legLift, -1.0f);
    // Sitting can be asked for in two ways, by the bool "Sit" or by AniIndex 2, and both must
    // lower the body.
    auto* g = MakeAnimator();
    g->SetFloat("AniIndex", 2);
    EXPECT_LT(Lift(Play(*g, 0, 1)).y, -0.2f);
}

TEST_F(PosesTest, LyingTurnsTheBodyFlat) {
    auto* a = MakeAnimator();
    a->SetFloat("AniIndex", 5);
    const auto p = Play(*a, 0, 1);
    // An up vector with y below 0.05 lies within about 3 degrees of the horizontal; the absolute
    // value allows either direction.
    EXPECT_LT(std::fabs(Up(p).y), 0.05f);
}

TEST_F(PosesTest, SpinningTurnsAboutTheVertical) {
    auto* a = MakeAnimator();
    a->SetFloat("AniIndex", 3);
    const Vec3 f0 = Vec3(Play(*a, 0, 0.1).body[2]);
    const Vec3 f1 = Vec3(Play(*a, 0.11, 0.3).body[2]);
    // A dot product below 0.9 means the facing turned by more than about 25 degrees between the
    // last frames of the two plays.
    EXPECT_LT(glm::dot(glm::normalize(f0), glm::normalize(f1)), 0.9f);
    EXPECT_GT(Up(Play(*a, 0.31, 0.4)).y, 0.99f);
}

TEST_F(PosesTest, LazingSlumpsAndShowsZzzUntilSlappedAwake) {
    auto* a = MakeAnimator("Clerk");
    a->SetBool("Laze", true);
    const auto lazing = Play(*a, 0, 2);
    EXPECT_GT(lazing.zzz, 0.9f);
    // 0.97 is the cosine of about 14 degrees, so the body must lean by more than that.
    EXPECT_LT(Up(lazing).y, 0.97f);  // slumped forward
    a->SetBool("Laze", false);
    const auto awake = Play(*a, 2, 4);
    EXPECT_LT(awake.zzz, 0.05f);
}

TEST_F(PosesTest, AHitSquashesBrieflyThenLetsGo) {
    auto* a = MakeAnimator("Player");
    Play(*a, 0, 0.5);
    // SetTrigger is given no time, whereas Evaluate is, so the runtime clock is set to the moment
    // the poses are then measured from.
    rt.GetTime().time = 0.5;
    a->SetTrigger("Hit");
    const auto during = poses.Evaluate(*a, 0.5 + 0.17, 1.0f / 60);
    // The raw column is measured here because its length is the vertical scale, which Up would
    // normalise away.
    EXPECT_LT(glm::length(Vec3(during.body[1])), 0.9f);
    const auto after = poses.Evaluate(*a, 0.5 + 0.6, 1.0f / 60);
    EXPECT_GT(glm::length(Vec3(after.body[1])), 0.95f);
}

TEST_F(PosesTest, ADoorSwingsOpenOnOpenDoorAndClosesAgain) {
    auto* a = MakeAnimator("Door");
    EXPECT_TRUE(Play(*a, 0, 0.5).hasLeaf);
    rt.GetTime().time = 0.5;
    a->SetTrigger("OpenDoor");
    const auto open = Play(*a, 0.5, 1.2);
    const Vec3 forwardOpen = Vec3(open.leaf[2]);
    // A z below 0.2 in size needs a turn of at least 78 degrees or so from facing along z.
    EXPECT_LT(std::fabs(forwardOpen.z), 0.2f);  // turned about 90 degrees
    const auto closed = Play(*a, 1.2, 4.0);
    EXPECT_GT(Vec3(closed.leaf[2]).z, 0.99f);
}

TEST_F(PosesTest, PushDoorLeavesSwingAwayTogetherSlideDoorLeavesSlideApartByTheirWidth) {
    for (bool slide : {false, true}) {
        SCOPED_TRACE(slide ? "slide" : "push");
        // A new animator for each kind of door, so the second starts closed although the clock
        // goes back to 0.5.
        auto* a = MakeAnimator("Door");
        a->SetBool("Slide", slide);
        rt.GetTime().time = 0.5;
        a->SetTrigger("OpenDoor");
        const auto open = Play(*a, 0.5, 1.2);
        ASSERT_GT(open.doorOpen, 0.99f);
        EXPECT_EQ(open.doorSlide, slide);
        // The second argument picks the side, 1 for left and -1 for right, and the third is the
        // width of the leaf.
        const engine::Mat4 left = platform::LeafTransform(open, 1, 1.0f);
        const engine::Mat4 right = platform::LeafTransform(open, -1, 1.0f);
        // Where the free edge of each one-unit leaf ends up (left reaches +x, right -x).
        const Vec3 leftEdge = Vec3(left * engine::Vec4(1, 0, 0, 1));
        const Vec3 rightEdge = Vec3(right * engine::Vec4(-1, 0, 0, 1));
        if (slide) {
            EXPECT_NEAR(Vec3(left[3]).x, -0.96f, 0.01f);   // into the wall on the left
            EXPECT_NEAR(Vec3(right[3]).x, 0.96f, 0.01f);   // and on the right
            // The slide scales with the width: 0.96 of a leaf, so 0.96 for one unit and 1.92 for
            // two.
            EXPECT_NEAR(Vec3(platform::LeafTransform(open, 1, 2.0f)[3]).x, -1.92f, 0.01f);  // a wide leaf further
            EXPECT_NEAR(leftEdge.z, 0.0f, 1e-4f);  // in the plane of the doorway
            EXPECT_NEAR(Vec3(left[0]).x, 1.0f, 1e-4f);  // not turned
        } else {
            // The free edge is one unit from the hinge, so a z below -0.9 means a turn of more
            // than about 64 degrees.
            EXPECT_LT(leftEdge.z, -0.9f);  // both swing out towards -z
            EXPECT_LT(rightEdge.z, -0.9f);
            EXPECT_NEAR(Vec3(left[3]).x, 0.0f, 1e-4f);  // about their hinges
        }
        const auto closed = Play(*a, 1.2, 4.0);
        // The leaves must close with no second trigger, within the 3.5 seconds after the first.
        EXPECT_LT(closed.doorOpen, 0.01f);
    }
}

TEST(LimbNames, ArmsAndLegsBySideAndNothingElse) {
    // The size tells the limb, 1 for an arm and 2 for a leg, and the sign the side, positive for
    // left. So "legRight" gives -2, whatever its case, while "Armchair" and "Leg" name no side and
    // give 0.
    EXPECT_EQ(platform::LimbOf("ArmL"), 1);
    EXPECT_EQ(platform::LimbOf("ArmR"), -1);
    EXPECT_EQ(platform::LimbOf("LegL"), 2);
    EXPECT_EQ(platform::LimbOf("legRight"), -2);
    EXPECT_EQ(platform::LimbOf("HandL"), 0);
    EXPECT_EQ(platform::LimbOf("Armchair"), 0);
    EXPECT_EQ(platform::LimbOf("Leg"), 0);
}

}  // namespace
