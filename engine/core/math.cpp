/*
 * Builds rotations from Euler angles or a direction, and turns them back into angles; everything
 * works on its arguments alone.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat EulerDegrees(Vec3 d) {
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of qy * qx * qz (y-x-z intrinsic order).
    const Mat4 m = glm::mat4_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = ±90 degrees y and z turn about the same axis, so z is set to 0 and y takes the
    // whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(Vec3 f, Vec3 up) {
    if (glm::dot(f, f) < 1e-12f) return Quat(1, 0, 0, 0);
    f = glm::normalize(f);
    Vec3 r = glm::cross(up, f);
    // Looking along the up vector leaves no sideways axis: f = (0, 1, 0) with the default up takes
    // x instead, giving r = (0, 0, 1).
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

float AngleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps rounding above 1 from making acos
    // return NaN.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

}  // namespace engine
