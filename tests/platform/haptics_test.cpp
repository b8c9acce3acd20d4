/*
 * Follows rumble requests from the engine's queue through Haptics::Update, which returns them
 * while vibration is on and discards them while it is off.
 */
#include <gtest/gtest.h>

#include "engine/fx/haptics.h"
#include "platform/haptics.h"
#include "test_support.h"

namespace {

TEST_F(GameTest, RumblesPlayOnlyWhileVibrationIsOnAndTheQueueIsTakenEveryFrame) {
    platform::Haptics haptics(false);  // a desktop without a device
    EXPECT_FALSE(haptics.HasDevice());
    engine::Vibrate(0.6f, 0.15f);
    engine::Vibrate(2.0f, -1.0f);  // clamped
    const auto played = haptics.Update();
    // Update reports the requests even without a device, which lets the clamped values be seen.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[1].strength, 1.0f);
    EXPECT_FLOAT_EQ(played[1].seconds, 0.0f);
    EXPECT_TRUE(haptics.Update().empty());

    store.SetInt("VibrateIsOn", 0);
    engine::Vibrate(0.6f, 0.15f);
    EXPECT_TRUE(haptics.Update().empty());
    EXPECT_TRUE(engine::TakeRumbleRequests().empty()) << "dropped, not kept for later";
    // No Update runs in between, so the queue itself must enforce its limit.
    for (int i = 0; i < 20; ++i) engine::Vibrate(0.5f, 0.1f);
    EXPECT_EQ(engine::TakeRumbleRequests().size(), engine::kMaxQueuedRumbles);
}

}  // namespace
