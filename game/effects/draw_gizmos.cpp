/*
 * Approximates arcs with straight debug lines: both circle methods call Arc, which differs between
 * them only in whether the sine goes to y or z, and Arc passes each piece to Line.
 */
#include "game/effects/draw_gizmos.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/debug_draw.h"

void DrawGizmos::Line(engine::Vec3 rA, engine::Vec3 rB, engine::Color rColor) {
    engine::DebugDraw::Line(rA, rB, rColor);
}

void DrawGizmos::Arc(engine::Vec3 rCenter, float rRadius, engine::Color rColor, float rStartAngle,
                     float rEndAngle, bool rOnFloor) {
    auto at = [&](float a) {
        const float c = std::cos(a) * rRadius, s = std::sin(a) * rRadius;
        return rCenter + (rOnFloor ? engine::Vec3(c, 0, s) : engine::Vec3(c, s, 0));
    };
    engine::Vec3 p = at(rStartAngle);
    // Step 0 lands on the start point, and the 40 steps after it cover the sweep, 9 degrees each
    // for a full turn. An end angle below the start simply runs the arc backwards.
    for (int i = 0; i <= kSegments; ++i) {
        const float u = std::clamp(static_cast<float>(i) / kSegments, 0.0f, 1.0f);
        const engine::Vec3 q = at(rStartAngle + (rEndAngle - rStartAngle) * u);
        Line(p, q, rColor);
        p = q;
    }
}

void DrawGizmos::CircleXY(engine::Vec3 rCenter, float rRadius, engine::Color rColor, float rStartAngle,
                          float rEndAngle) {
    Arc(rCenter, rRadius, rColor, rStartAngle, rEndAngle, false);
}

void DrawGizmos::CircleXZ(engine::Vec3 rCenter, float rRadius, engine::Color rColor, float rStartAngle,
                          float rEndAngle) {
    Arc(rCenter, rRadius, rColor, rStartAngle, rEndAngle, true);
}
