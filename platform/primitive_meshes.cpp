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
    engine::Vec3 flat{0, 1, 0};  // the normal of a flat face's vertices (Round::None)
    uint16_t Vertex(float x, float y, float z, float rCap = 0) {
        m.vertices.insert(m.vertices.end(), {x, y, z, rCap});
        engine::Vec3 n = flat;
        if (round == Round::Sides) n = engine::Vec3(x, 0, z);
        if (round == Round::Sphere) n = engine::Vec3(x, y, z);
        if (round == Round::Cone) n = ConeNormal(x, z);
        n = glm::normalize(n);
        m.normals.insert(m.normals.end(), {n.x, n.y, n.z});
        return static_cast<uint16_t>(m.VertexCount() - 1);
    }
    /// The cone's side (radius 0.5 at y = -0.5 to a point at y = 0.5) faces out and up.
    static engine::Vec3 ConeNormal(float x, float z) { return {x * 2.0f, 0.5f, z * 2.0f}; }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    /// a b c d counter-clockwise seen from outside.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

/// Four corners of their own for each face, so that each face is lit by its own normal.
PrimitiveMesh Box() {
    Builder b;
    auto corner = [](int i) {
        return engine::Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    };
    struct Face {
        engine::Vec3 normal;
        int corners[4];  // counter-clockwise seen from outside
    } faces[] = {
        {{-1, 0, 0}, {0, 4, 6, 2}}, {{1, 0, 0}, {1, 3, 7, 5}},  {{0, -1, 0}, {0, 1, 5, 4}},
        {{0, 1, 0}, {2, 6, 7, 3}},  {{0, 0, -1}, {0, 2, 3, 1}}, {{0, 0, 1}, {4, 5, 7, 6}},
    };
    for (const Face& f : faces) {
        b.flat = f.normal;
        uint16_t v[4];
        for (int k = 0; k < 4; ++k) {
            const engine::Vec3 p = corner(f.corners[k]);
            v[k] = b.Vertex(p.x, p.y, p.z);
        }
        b.Quad(v[0], v[1], v[2], v[3]);
    }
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

/// A flat end at height y facing up (rUp) or down: a ring and centre of its own.
void Cap(Builder& b, int rSegments, float y, bool rUp) {
    b.round = Round::None;
    b.flat = engine::Vec3(0, rUp ? 1.0f : -1.0f, 0);
    Fan(b, Ring(b, rSegments, y, 0.5f), b.Vertex(0, y, 0), rUp);
}

PrimitiveMesh Cylinder(int rSegments) {
    Builder b;
    b.round = Round::Sides;
    Band(b, Ring(b, rSegments, -0.5f, 0.5f), Ring(b, rSegments, 0.5f, 0.5f));
    Cap(b, rSegments, 0.5f, true);
    Cap(b, rSegments, -0.5f, false);
    return b.m;
}

PrimitiveMesh Cone(int rSegments) {
    Builder b;
    b.round = Round::Cone;
    auto rim = Ring(b, rSegments, -0.5f, 0.5f);
    // The tip has no one normal: each side triangle gets a tip of its own, facing the way the
    // middle of its side does.
    b.round = Round::None;
    for (int i = 0; i < rSegments; ++i) {
        const float a = 2 * kPi * (float(i) + 0.5f) / float(rSegments);
        b.flat = Builder::ConeNormal(0.5f * std::sin(a), 0.5f * std::cos(a));
        b.Tri(b.Vertex(0, 0.5f, 0), rim[i], rim[(i + 1) % rSegments]);
    }
    Cap(b, rSegments, -0.5f, false);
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
    const int segments = rDetail == Detail::Full ? 16 : rDetail == Detail::Low ? 8 : rDetail == Detail::Small ? 6 : 4;
    switch (rPrimitive) {
        case engine::Primitive::Box:
            return Box();
        case engine::Primitive::Cylinder:
            return Cylinder(segments);
        case engine::Primitive::Sphere:
            return Sphere(segments, segments / 2, false);
        case engine::Primitive::Capsule:  // an even number of bands: the halves part at the equator
            return Sphere(segments, (segments / 2 + 1) / 2 * 2, true);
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
    if (pixels < kSmallDetailRadiusPixels) return Detail::Small;
    return pixels < kLowDetailRadiusPixels ? Detail::Low : Detail::Full;
}

}  // namespace platform
