// The primitives are closed, wound outward and fill the unit cube as their shapes should.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/primitive_meshes.h"

namespace {

using engine::Primitive;
using engine::Vec3;

Vec3 At(const platform::PrimitiveMesh& m, uint16_t i) {
    return {m.vertices[size_t(i) * 4], m.vertices[size_t(i) * 4 + 1], m.vertices[size_t(i) * 4 + 2]};
}

/// Signed volume by the divergence theorem: positive when every face is wound outward.
double SignedVolume(const platform::PrimitiveMesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        v +=
            glm::dot(At(m, m.indices[t]), glm::cross(At(m, m.indices[t + 1]), At(m, m.indices[t + 2]))) / 6.0;
    return v;
}

/// Every edge is used once in each direction: no holes, no flipped faces. Vertices at the
/// same place count as one (the capsule's doubled equator).
bool Closed(const platform::PrimitiveMesh& m) {
    auto key = [&](uint16_t i) {
        const Vec3 p = At(m, i);
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        auto a = key(m.indices[t]), b = key(m.indices[t + 1]), c = key(m.indices[t + 2]);
        if (a == b || b == c || c == a) continue;  // the capsule's band, flat until stretched
        ++edges[{a, b}];
        ++edges[{b, c}];
        ++edges[{c, a}];
    }
    for (auto& [e, n] : edges)
        if (n != 1 || edges.count({e.second, e.first}) == 0) return false;
    return true;
}

TEST(PrimitiveMeshes, SolidsAreClosedWoundOutwardAndOfTheirVolume) {
    const double pi = 3.14159265358979;
    struct Case {
        Primitive p;
        double volume, tolerance;
    } cases[] = {
        {Primitive::Box, 1.0, 1e-6},
        {Primitive::Cylinder, pi * 0.25, 0.03},
        {Primitive::Sphere, pi / 6, 0.04},
        {Primitive::Capsule, pi / 6, 0.04},  // a sphere until the shader stretches it
        {Primitive::Cone, pi * 0.25 / 3, 0.01},
    };
    for (const Case& c : cases) {
        const auto mesh = platform::BuildPrimitive(c.p);
        SCOPED_TRACE(static_cast<int>(c.p));
        EXPECT_TRUE(Closed(mesh));
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.tolerance);
        for (size_t i = 0; i < mesh.VertexCount(); ++i) {
            const Vec3 p = At(mesh, uint16_t(i));
            EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f);
        }
    }
}

TEST(PrimitiveMeshes, ThePlaneFacesUp) {
    const auto plane = platform::BuildPrimitive(Primitive::Plane);
    const auto flat = platform::FlatVertices(plane);
    ASSERT_EQ(flat.size(), 6u * 7);
    for (size_t v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(flat[v * 7 + 5], 1.0f);
}

TEST(PrimitiveMeshes, CapsuleHalvesAreTaggedSoTheShaderCanStretchThem) {
    const auto capsule = platform::BuildPrimitive(Primitive::Capsule);
    int top = 0, bottom = 0;
    for (size_t i = 0; i < capsule.VertexCount(); ++i) {
        const float y = capsule.vertices[i * 4 + 1], cap = capsule.vertices[i * 4 + 3];
        ASSERT_NE(cap, 0.0f);
        if (y > 1e-5f) EXPECT_EQ(cap, 1.0f);
        if (y < -1e-5f) EXPECT_EQ(cap, -1.0f);
        (cap > 0 ? top : bottom)++;
    }
    EXPECT_EQ(top, bottom);
}

TEST(PrimitiveMeshes, FlatNormalsPointOutAndCreasesStayCrisp) {
    for (Primitive p :
         {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule, Primitive::Cone}) {
        const auto flat = platform::FlatVertices(platform::BuildPrimitive(p));
        for (size_t t = 0; t < flat.size() / 21; ++t) {
            Vec3 centre(0);
            for (int k = 0; k < 3; ++k)
                centre += Vec3(flat[t * 21 + k * 7], flat[t * 21 + k * 7 + 1], flat[t * 21 + k * 7 + 2]);
            centre /= 3.0f;
            const Vec3 n(flat[t * 21 + 4], flat[t * 21 + 5], flat[t * 21 + 6]);
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(n, centre), 0.0f) << "primitive " << static_cast<int>(p) << " triangle " << t;
        }
    }
    // A cylinder's top is flat: every vertex of an upward face shades straight up.
    const auto cyl = platform::FlatVertices(platform::BuildPrimitive(Primitive::Cylinder));
    for (size_t v = 0; v < cyl.size() / 7; ++v)
        if (cyl[v * 7 + 1] > 0.49f && cyl[v * 7 + 5] > 0.5f) EXPECT_NEAR(cyl[v * 7 + 5], 1.0f, 1e-5f);
}

}  // namespace
