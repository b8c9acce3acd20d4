// The autoplayer's walk: corners kept off what they turn round, arrival, and getting unstuck.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/bot_walk.h"

namespace {

using engine::Vec3;

TEST(BotWalkTest, CornersMoveAwayFromWhatTheyTurnRound) {
    // East along the south side of a box, then north round its east end: the box lies to the
    // north-west of the corner, so the corner moves south-east.
    std::vector<Vec3> corners = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    BotWalk::ClearCorners(corners, 0.5f);
    EXPECT_EQ(corners.front(), Vec3(0, 0, 0));  // the ends stay
    EXPECT_EQ(corners.back(), Vec3(4, 0, 4));
    EXPECT_GT(corners[1].x, 4.0f);
    EXPECT_LT(corners[1].z, 0.0f);
    EXPECT_NEAR(std::hypot(corners[1].x - 4, corners[1].z), 0.5f, 1e-4f);
    // A straight walk has nothing to turn round.
    std::vector<Vec3> straight = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    BotWalk::ClearCorners(straight, 0.5f);
    EXPECT_EQ(straight[1], Vec3(2, 0, 0));
}

TEST(BotWalkTest, SteersTowardsTheGoalAndStopsWithinReach) {
    BotWalk walk;  // no walkable mesh in this test: a straight walk
    walk.Plan({0, 0, 0}, {0, 0, 10}, 0);
    auto dir = walk.Steer({0, 0, 0}, 0.01, 0.3f);
    ASSERT_TRUE(dir);
    EXPECT_NEAR(dir->x, 0, 1e-6f);
    EXPECT_NEAR(dir->y, 1, 1e-6f);  // world +z: screen up
    EXPECT_FALSE(walk.Steer({0.1f, 0, 9.8f}, 2, 0.3f));
}

TEST(BotWalkTest, NoProgressForUnderASecondBacksOffAndPlansAgain) {
    BotWalk walk;
    walk.Plan({0, 0, 1}, {0, 0, 10}, 0);
    double t = 0;
    // Pushing into a wall: the avatar does not move.
    for (; t < BotWalk::kStuckWindow - 0.01; t += 1.0 / 120) {
        auto dir = walk.Steer({0, 0, 1}, t, 0.3f);
        ASSERT_TRUE(dir);
        EXPECT_GT(dir->y, 0.9f) << "still walking on at " << t;
    }
    EXPECT_FALSE(walk.TakeStuckNotice());
    auto dir = walk.Steer({0, 0, 1}, BotWalk::kStuckWindow + 0.01, 0.3f);
    ASSERT_TRUE(dir);
    EXPECT_TRUE(walk.TakeStuckNotice());
    EXPECT_FALSE(walk.TakeStuckNotice());  // once
    EXPECT_LT(dir->y, 0.0f) << "backs off the way it came";
    EXPECT_LE(BotWalk::kStuckWindow + BotWalk::kBackOffTime, 1.2);
    // After backing off it heads for the goal again.
    dir = walk.Steer({0.3f, 0, 0.7f}, BotWalk::kStuckWindow + BotWalk::kBackOffTime + 0.05, 0.3f);
    ASSERT_TRUE(dir);
    EXPECT_GT(dir->y, 0.9f);
    EXPECT_EQ(walk.StuckCount(), 1);
}

TEST(BotWalkTest, WalkingOnDoesNotCountAsStuck) {
    BotWalk walk;
    walk.Plan({0, 0, 0}, {0, 0, 30}, 0);
    for (double t = 0; t < 3; t += 1.0 / 120) walk.Steer({0, 0, static_cast<float>(t * 6)}, t, 0.3f);
    EXPECT_EQ(walk.StuckCount(), 0);
}

}  // namespace
