#pragma once
/// DrawGizmos: arcs drawn as debug lines (seen with the --dev overlay on), 40 segments each.
#include "engine/core/math.h"

class DrawGizmos {
public:
    DrawGizmos() = delete;
    static constexpr int kSegments = 40;
    /// An arc around rCenter in the x–y plane from rStartAngle to rEndAngle (radians).
    static void CircleXY(engine::Vec3 rCenter, float rRadius, engine::Color rColor, float rStartAngle,
                         float rEndAngle);
    /// The same arc in the x–z plane (the floor): the sine goes to z.
    static void CircleXZ(engine::Vec3 rCenter, float rRadius, engine::Color rColor, float rStartAngle,
                         float rEndAngle);

private:
    static void Line(engine::Vec3 rA, engine::Vec3 rB, engine::Color rColor);
    static void Arc(engine::Vec3 rCenter, float rRadius, engine::Color rColor, float rStartAngle,
                    float rEndAngle, bool rOnFloor);
};
