// Whether one solid box fills the whole frame (then the backdrop behind the scene is not drawn):
// only when every pixel's ray meets the box's outer faces before the far plane.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/mesh_pass.h"

namespace {

/// A camera at rEye looking at rTarget, 40° tall, in a frame of 540 × 960, as the game's.
engine::Mat4 ViewProj(engine::Vec3 rEye, engine::Vec3 rTarget, float rFar = 200.0f) {
    const engine::Mat4 view = glm::lookAt(rEye, rTarget, engine::Vec3(0, 1, 0));
    return glm::perspective(glm::radians(40.0f), 540.0f / 960.0f, 0.3f, rFar) * view;
}

/// A box of rSize centred on rCentre.
engine::Mat4 Box(engine::Vec3 rCentre, engine::Vec3 rSize) {
    return glm::scale(glm::translate(engine::Mat4(1.0f), rCentre), rSize);
}

TEST(BoxFillsFrameTest, OnlyWhenEveryPixelSeesTheBoxsOuterFacesInFrontOfTheFarPlane) {
    const engine::Mat4 above = ViewProj({0, 20, -14}, {0, 0, 0});  // the game's look down at the hotel
    const engine::Mat4 ground = Box({0, -0.2f, 18}, {140, 0.2f, 160});
    struct Case {
        const char* what;
        engine::Mat4 viewProj, box;
        bool fills;
    } cases[] = {
        {"the ground seen from above", above, ground, true},
        {"the ground turned a quarter round", above, glm::rotate(ground, 1.5708f, engine::Vec3(0, 1, 0)), true},
        {"a floor that ends inside the frame", above, Box({0, -0.05f, 0}, {10, 0.1f, 10}), false},
        {"a floor reaching just short of one side", above, Box({-10, -0.05f, 0}, {28, 0.1f, 80}), false},
        {"the ground seen toward the horizon", ViewProj({0, 2, -14}, {0, 2, 0}), ground, false},
        {"the ground beyond the far plane", ViewProj({0, 20, -14}, {0, 0, 0}, 10.0f), ground, false},
        {"the ground behind the camera", ViewProj({0, 20, -14}, {0, 40, 0}), ground, false},
        {"a box around the camera (only its inner faces in view)", above, Box({0, 10, 0}, {200, 60, 200}), false},
        {"a box squashed flat", above, Box({0, 0, 0}, {140, 0, 160}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::BoxFillsFrame(c.viewProj, c.box), c.fills) << c.what;
}

}  // namespace
