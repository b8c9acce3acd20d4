// The camera keeps its start offset to the avatar: at once, or 30 % of the way each frame.
#include <gtest/gtest.h>

#include "game/player/camera_follow.h"
#include "test_support.h"

namespace {

using engine::Vec3;

class CameraFollowTest : public GameTest {
protected:
    // Target is a path from the camera's own node, so "../Avatar" finds its sibling. The offset is
    // avatar minus camera: (1, 0, 2) - (1, 10, -6) = (0, -10, 8).
    CameraFollow* BuildCamera(const char* rMode) {
        engine::Node* rig = Build(std::string(R"({"name": "Rig", "children": [
            {"name": "Avatar", "position": [1, 0, 2]},
            {"name": "Camera", "position": [1, 10, -6], "components": [
                {"type": "CameraFollow", "Target": "../Avatar", "mode": ")") +
                                  rMode + R"("}]}]})");
        return rig->FindChild("Camera")->GetComponent<CameraFollow>();
    }
};

TEST_F(CameraFollowTest, SnappingCameraKeepsTheOffsetExactly) {
    CameraFollow* cam = BuildCamera("Snap");
    // This frame must run before the avatar moves, because the camera takes its offset from the
    // starting positions.
    Frame();
    EXPECT_EQ(cam->Offset(), Vec3(0, -10, 8));
    engine::Node* avatar = World().FindNode("Avatar");
    for (Vec3 to : {Vec3(4, 0, 2), Vec3(-3, 0, 9)}) {
        avatar->SetPosition(to);
        Frame();
        // For the avatar at (4, 0, 2) this gives (4, 10, -6).
        EXPECT_EQ(cam->GetNode()->Position(), to - Vec3(0, -10, 8));
    }
}

TEST_F(CameraFollowTest, EasingCameraCoversThirtyPercentOfTheWayEachFrame) {
    CameraFollow* cam = BuildCamera("Ease");
    Frame();
    World().FindNode("Avatar")->SetPosition({11, 0, 2});  // the follow point moves 10 along x
    float remaining = 10;
    for (int i = 0; i < 4; ++i) {
        Frame();
        // The gap shrinks from 10 to 7, 4.9, 3.43 and 2.401, so the camera's x goes from 1 to 4,
        // 6.1, 7.57 and 8.599.
        remaining *= 0.7f;
        EXPECT_NEAR(cam->GetNode()->Position().x, 11 - remaining, 1e-4f);
        EXPECT_NEAR(cam->GetNode()->Position().y, 10, 1e-5f);
    }
}

}  // namespace
