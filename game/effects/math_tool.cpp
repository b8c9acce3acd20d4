/*
 * Stateless helpers that read and set a node's left or right facing as a local turn about y, and
 * measure on the x-z plane.
 */
#include "game/effects/math_tool.h"

#include <cmath>

bool MathTool::IsFacingRight(const engine::Node* t) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below; just turns within about
    // 0.001 degrees of 0 count as right.
    float y = std::fmod(t->LocalEulerAngles().y, 360.0f);
    if (y < 0) y += 360.0f;
    if (y > 360.0f - 1e-3f) y = 0;  // a full turn read back as just under 360
    return y <= 1e-3f;
}

void MathTool::FacingRight(engine::Node* t) {
    t->SetLocalEulerAngles({0, 0, 0});
}

void MathTool::FacingLeft(engine::Node* t) {
    t->SetLocalEulerAngles({0, 180, 0});
}

engine::Vec2 MathTool::GetVector2(engine::Vec3 a) {
    return {a.x, a.z};
}

float MathTool::GetDistance(const engine::Node* a, const engine::Node* b) {
    return glm::length(GetVector2(a->Position()) - GetVector2(b->Position()));
}

engine::Vec2 MathTool::GetDirection(const engine::Node* a, const engine::Node* b) {
    const engine::Vec3 pa = a->Position(), pb = b->Position();
    return {pb.x - pa.x, pb.z - pa.z};
}
