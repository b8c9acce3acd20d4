/*
 * Measures the camera's offset once in Start; Update or LateUpdate, depending on mode, then works
 * toward it.
 */
#include "game/player/camera_follow.h"

void CameraFollow::Start() {
    mOffsetVec3 = Target->Position() - GetNode()->Position();
}

void CameraFollow::Update() {
    if (mode == ECameraFollowMode::Snap) GetNode()->SetPosition(Target->Position() - mOffsetVec3);
}

void CameraFollow::LateUpdate() {
    if (mode != ECameraFollowMode::Ease) return;
    const engine::Vec3 p = GetNode()->Position();
    // From 10 units away, one frame covers 3 and leaves 7.
    GetNode()->SetPosition(p + (Target->Position() - mOffsetVec3 - p) * kEaseStep);
}

ENGINE_COMPONENT(CameraFollow);
