// The scene's scale follows the frame rate: down a step each half second of slow frames, to
// its floor; back up, a step at a time, after two seconds of fast ones; held in between.
#include <gtest/gtest.h>

#include "platform/scene_scale.h"

namespace {

using platform::SceneScale;

/// Feeds rSeconds of frames at rFps; the scale after them.
float Frames(SceneScale& rScale, double rFps, double rSeconds) {
    float value = rScale.Value();
    for (int i = 0; i < static_cast<int>(rSeconds * rFps + 0.5); ++i) value = rScale.Update(1.0 / rFps);
    return value;
}

TEST(SceneScale, SlowFramesStepDownToTheFloorAndFastOnesBackUp) {
    SceneScale scale;
    EXPECT_EQ(scale.Value(), 1.0f) << "whole to begin with";
    EXPECT_EQ(Frames(scale, 60, 5), 1.0f) << "a machine that keeps up keeps the whole size";

    const float oneStep = Frames(scale, 10, SceneScale::kLook);
    EXPECT_FLOAT_EQ(oneStep, SceneScale::kStep) << "half a second of slow frames: one step down";
    EXPECT_FLOAT_EQ(Frames(scale, 10, 10), SceneScale::kMinScale) << "and so on down to the floor, no lower";

    EXPECT_FLOAT_EQ(Frames(scale, 50, 10), SceneScale::kMinScale) << "neither slow nor fast: held";
    EXPECT_FLOAT_EQ(Frames(scale, 60, SceneScale::kSteady - SceneScale::kLook), SceneScale::kMinScale)
        << "not yet steady";
    // (The frames are judged half a second at a time, so the step comes within the next look.)
    EXPECT_GT(Frames(scale, 60, 2 * SceneScale::kLook), SceneScale::kMinScale) << "two seconds fast: a step up";
    EXPECT_EQ(Frames(scale, 60, 30), 1.0f) << "back to the whole size, and no further";
}

TEST(SceneScale, ASlowHalfSecondStopsTheWayBackUp) {
    SceneScale scale;
    Frames(scale, 10, 10);
    Frames(scale, 60, SceneScale::kSteady - SceneScale::kLook);
    Frames(scale, 20, SceneScale::kLook);  // a slow moment: down, and the fast time starts again
    EXPECT_FLOAT_EQ(Frames(scale, 60, SceneScale::kSteady - SceneScale::kLook), SceneScale::kMinScale);
}

TEST(SceneScale, TheFloorKeepsTheSceneAtLeastAsFineAsTheScreensOwnPixels) {
    EXPECT_EQ(platform::SceneScale::FloorFor(1.0), 1.0f) << "a screen of CSS pixels: never blurred";
    SceneScale desktop(platform::SceneScale::FloorFor(1.0));
    EXPECT_EQ(Frames(desktop, 10, 10), 1.0f);
    SceneScale phone(platform::SceneScale::FloorFor(3.0));
    EXPECT_FLOAT_EQ(Frames(phone, 10, 10), SceneScale::kMinScale) << "three device pixels a CSS one: down to half";
    SceneScale tablet(platform::SceneScale::FloorFor(1.5));
    EXPECT_FLOAT_EQ(Frames(tablet, 10, 10), static_cast<float>(1.0 / 1.5)) << "one and a half: to two thirds";
}

}  // namespace
