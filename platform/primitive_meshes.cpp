#include "platform/primitive_meshes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

enum class Round { None, Sides, Sphere, Cone };

struct Builder {
    PrimitiveMesh m;
    Round round = Round::None;
    uint16_t Vertex(float x, float y, float z, float rCap = 0) {
        m.vertices.insert(m.vertices.end(), {x, y, z, rCap});
        engine::Vec3 n(0.0f);
        if (round == Round::Sides) n = engine::Vec3(x, 0, z);
        if (round == Round::Sphere) n = engine::Vec3(x, y, z);
        if (round == Round::Cone) n = engine::Vec3(x * 2.0f, 0.5f, z * 2.0f);
        if (glm::length(n) > 1e-6f) n = glm::normalize(n);
        m.smooth.insert(m.smooth.end(), {n.x, n.y, n.z});
        return static_cast<uint16_t>(m.VertexCount() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    /// a b c d counter-clockwise seen from outside.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

PrimitiveMesh Box() {
    Builder b;
    uint16_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = b.Vertex(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    b.Quad(v[0], v[4], v[6], v[2]);  // -x
    b.Quad(v[1], v[3], v[7], v[5]);  // +x
    b.Quad(v[0], v[1], v[5], v[4]);  // -y
    b.Quad(v[2], v[6], v[7], v[3]);  // +y
    b.Quad(v[0], v[2], v[3], v[1]);  // -z
    b.Quad(v[4], v[5], v[7], v[6]);  // +z
    return b.m;
}

PrimitiveMesh Plane() {
    Builder b;
    uint16_t a = b.Vertex(-0.5f, 0, -0.5f), c = b.Vertex(0.5f, 0, -0.5f);
    uint16_t d = b.Vertex(0.5f, 0, 0.5f), e = b.Vertex(-0.5f, 0, 0.5f);
    b.Quad(a, e, d, c);
    return b.m;
}

/// A ring of rSegments points at height y and radius r, starting at +z, turning toward +x.
std::vector<uint16_t> Ring(Builder& b, int rSegments, float y, float r, float rCap = 0) {
    std::vector<uint16_t> out;
    for (int i = 0; i < rSegments; ++i) {
        const float a = 2 * kPi * float(i) / float(rSegments);
        out.push_back(b.Vertex(r * std::sin(a), y, r * std::cos(a), rCap));
    }
    return out;
}

/// Side quads between a lower and an upper ring.
void Band(Builder& b, const std::vector<uint16_t>& lo, const std::vector<uint16_t>& hi) {
    const size_t n = lo.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        b.Quad(lo[i], lo[j], hi[j], hi[i]);
    }
}

/// A fan closing a ring with a centre point; rUp: the cap faces +y.
void Fan(Builder& b, const std::vector<uint16_t>& ring, uint16_t rCentre, bool rUp) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if (rUp)
            b.Tri(rCentre, ring[i], ring[j]);
        else
            b.Tri(rCentre, ring[j], ring[i]);
    }
}

PrimitiveMesh Cylinder(int rSegments) {
    Builder b;
    b.round = Round::Sides;
    Band(b, Ring(b, rSegments, -0.5f, 0.5f), Ring(b, rSegments, 0.5f, 0.5f));
    b.round = Round::None;  // the ends are flat: rings of their own without a round normal
    Fan(b, Ring(b, rSegments, 0.5f, 0.5f), b.Vertex(0, 0.5f, 0), true);
    Fan(b, Ring(b, rSegments, -0.5f, 0.5f), b.Vertex(0, -0.5f, 0), false);
    return b.m;
}

PrimitiveMesh Cone(int rSegments) {
    Builder b;
    b.round = Round::Cone;
    auto rim = Ring(b, rSegments, -0.5f, 0.5f);
    b.round = Round::None;  // the tip has no one normal: the rim's shade the side
    Fan(b, rim, b.Vertex(0, 0.5f, 0), true);
    // The base is flat: a ring of its own without a round normal.
    Fan(b, Ring(b, rSegments, -0.5f, 0.5f), b.Vertex(0, -0.5f, 0), false);
    return b.m;
}

/// A sphere of radius 0.5 in rStacks latitude bands; with rCapsule, the two halves are tagged
/// and the equator is doubled so the shader can pull the halves apart.
PrimitiveMesh Sphere(int rSegments, int rStacks, bool rCapsule) {
    Builder b;
    b.round = Round::Sphere;
    std::vector<std::vector<uint16_t>> rings;
    for (int s = 1; s < rStacks; ++s) {
        const float phi = kPi * float(s) / float(rStacks);  // from the top pole
        const float y = 0.5f * std::cos(phi), r = 0.5f * std::sin(phi);
        const bool equator = rCapsule && 2 * s == rStacks;
        if (equator) {
            rings.push_back(Ring(b, rSegments, y, r, 1));
            rings.push_back(Ring(b, rSegments, y, r, -1));
        } else {
            rings.push_back(Ring(b, rSegments, y, r, rCapsule ? (2 * s < rStacks ? 1.0f : -1.0f) : 0.0f));
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) Band(b, rings[i + 1], rings[i]);
    Fan(b, rings.front(), b.Vertex(0, 0.5f, 0, rCapsule ? 1.0f : 0.0f), true);
    Fan(b, rings.back(), b.Vertex(0, -0.5f, 0, rCapsule ? -1.0f : 0.0f), false);
    return b.m;
}

}  // namespace

PrimitiveMesh BuildPrimitive(engine::Primitive rPrimitive, Detail rDetail) {
    const int segments = rDetail == Detail::Full ? 16 : rDetail == Detail::Low ? 8 : 4;
    switch (rPrimitive) {
        case engine::Primitive::Box:
            return Box();
        case engine::Primitive::Cylinder:
            return Cylinder(segments);
        case engine::Primitive::Sphere:
            return Sphere(segments, segments / 2, false);
        case engine::Primitive::Capsule:
            return Sphere(segments, segments / 2, true);
        case engine::Primitive::Plane:
            return Plane();
        case engine::Primitive::Cone:
            return Cone(segments);
    }
    return Box();
}

Detail DetailFor(engine::Primitive rPrimitive, const engine::Mat4& rModel, engine::Vec3 rCamera,
                 float rFocalPixels) {
    if (rPrimitive == engine::Primitive::Box || rPrimitive == engine::Primitive::Plane) return Detail::Full;
    const float sx = glm::length(engine::Vec3(rModel[0])), sy = glm::length(engine::Vec3(rModel[1]));
    const float sz = glm::length(engine::Vec3(rModel[2]));
    // The round outline's radius: a capsule's and a cylinder's is across, a sphere's any way.
    float radius = 0.5f * std::max(sx, sz);
    if (rPrimitive == engine::Primitive::Sphere) radius = std::max(radius, 0.5f * sy);
    const float distance = glm::length(engine::Vec3(rModel[3]) - rCamera);
    if (distance <= radius) return Detail::Full;
    const float pixels = radius * rFocalPixels / distance;
    if (pixels < kTinyDetailRadiusPixels) return Detail::Tiny;
    return pixels < kLowDetailRadiusPixels ? Detail::Low : Detail::Full;
}

}  // namespace platform
