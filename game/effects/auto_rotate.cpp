/*
 * Spins the node by multiplying a small turn onto the right of its local rotation each frame, so
 * the turns accumulate.
 */
#include "game/effects/auto_rotate.h"

#include "engine/app/runtime.h"

void AutoRotate::Update() {
    engine::Node* node = GetNode();
    engine::Vec3 around;
    switch (axis) {
        case ERotateAxis::Up:
            around = node->Up();
            break;
        case ERotateAxis::Right:
            around = node->Right();
            break;
        case ERotateAxis::Forward:
            around = node->Forward();
            break;
        default:
            return;
    }
    if (glm::length(around) < 1e-6f) return;
    // Scaling by frame time keeps the speed independent of frame rate: 90 degrees a second over
    // 0.1 s gives -9.
    const float degrees = -(rotateSpeed * engine::GetTime().deltaTime);
    node->SetLocalRotation(node->LocalRotation() *
                           glm::angleAxis(glm::radians(degrees), glm::normalize(around)));
}

ENGINE_COMPONENT(AutoRotate);
