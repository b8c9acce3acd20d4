#pragma once
/// Vectors, rotations and colours of the scene. Axes: x right, y up, z forward
/// (the floor is the x–z plane; a positive turn about y takes +z toward +x).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat EulerDegrees(Vec3 rDegrees);
/// Euler angles in degrees of a rotation (inverse of EulerDegrees).
Vec3 ToEulerDegrees(const Quat& rRotation);
/// Rotation whose forward (+z) points along rForward with +y as up; identity for a zero vector.
Quat LookRotation(Vec3 rForward, Vec3 rUp = {0, 1, 0});
/// Spherical interpolation, t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Angle between two rotations, in degrees.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace engine
