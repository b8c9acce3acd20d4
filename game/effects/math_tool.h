#pragma once
/// MathTool: planar helpers for things that face left or right and for distances on the floor.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class MathTool {
public:
    MathTool() = delete;
    static inline const float piDivide180 = 0.017453292f;

    /// True when the node's local turn about y (0 to 360 degrees) is not above 0.
    static bool IsFacingRight(const engine::Node* t);
    static void FacingRight(engine::Node* t);
    static void FacingLeft(engine::Node* t);
    /// (x, z): a position on the floor.
    static engine::Vec2 GetVector2(engine::Vec3 a);
    /// Distance of the two world positions on the floor (heights ignored).
    static float GetDistance(const engine::Node* a, const engine::Node* b);
    /// From a to b on the floor, not normalised.
    static engine::Vec2 GetDirection(const engine::Node* a, const engine::Node* b);
};
