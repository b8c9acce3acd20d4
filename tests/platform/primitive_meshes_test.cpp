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

TEST(PrimitiveMeshes, SolidsAreClosedWoundOutwardAndOfTheirVolumeAtBothDetails) {
    const double pi = 3.14159265358979;
    struct Case {
        Primitive p;
        platform::Detail detail;
        double volume, tolerance;
    } cases[] = {
        {Primitive::Box, platform::Detail::Full, 1.0, 1e-6},
        {Primitive::Cylinder, platform::Detail::Full, pi * 0.25, 0.03},
        {Primitive::Sphere, platform::Detail::Full, pi / 6, 0.04},
        {Primitive::Capsule, platform::Detail::Full, pi / 6, 0.04},  // a sphere until the shader stretches it
        {Primitive::Cone, platform::Detail::Full, pi * 0.25 / 3, 0.01},
        // 8 segments: the inscribed shapes lose more
        {Primitive::Cylinder, platform::Detail::Low, pi * 0.25, 0.09},
        {Primitive::Sphere, platform::Detail::Low, pi / 6, 0.15},
        {Primitive::Capsule, platform::Detail::Low, pi / 6, 0.15},
        {Primitive::Cone, platform::Detail::Low, pi * 0.25 / 3, 0.03},
        // 4 segments: a square prism, an octahedron, a pyramid
        {Primitive::Cylinder, platform::Detail::Tiny, 0.5, 1e-5},
        {Primitive::Sphere, platform::Detail::Tiny, 1.0 / 6, 1e-5},
        {Primitive::Capsule, platform::Detail::Tiny, 1.0 / 6, 1e-5},
        {Primitive::Cone, platform::Detail::Tiny, 0.5 / 3, 1e-5},
    };
    for (const Case& c : cases) {
        const auto mesh = platform::BuildPrimitive(c.p, c.detail);
        SCOPED_TRACE(testing::Message()
                     << "primitive " << static_cast<int>(c.p) << " detail " << static_cast<int>(c.detail));
        EXPECT_TRUE(Closed(mesh));
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.tolerance);
        for (size_t i = 0; i < mesh.VertexCount(); ++i) {
            const Vec3 p = At(mesh, uint16_t(i));
            EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f);
        }
    }
    EXPECT_LT(platform::BuildPrimitive(Primitive::Capsule, platform::Detail::Low).indices.size() * 3,
              platform::BuildPrimitive(Primitive::Capsule, platform::Detail::Full).indices.size());
}

/// Each step down in detail is a closed solid of fewer triangles that loses more of the round
/// volume, never more than the step below it.
TEST(PrimitiveMeshes, EachDetailIsClosedAndBetweenTheOnesAroundIt) {
    const platform::Detail order[] = {platform::Detail::Full, platform::Detail::Low, platform::Detail::Small,
                                      platform::Detail::Tiny};
    for (Primitive p : {Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule, Primitive::Cone}) {
        for (size_t k = 0; k + 1 < std::size(order); ++k) {
            SCOPED_TRACE(testing::Message() << "primitive " << static_cast<int>(p) << " detail " << k);
            const auto finer = platform::BuildPrimitive(p, order[k]);
            const auto coarser = platform::BuildPrimitive(p, order[k + 1]);
            EXPECT_TRUE(Closed(coarser));
            EXPECT_LT(coarser.indices.size(), finer.indices.size());
            EXPECT_LT(SignedVolume(coarser), SignedVolume(finer));
            EXPECT_GT(SignedVolume(coarser), 0.0);
        }
    }
}

TEST(PrimitiveMeshes, ThePlaneFacesUp) {
    const auto plane = platform::BuildPrimitive(Primitive::Plane);
    ASSERT_EQ(plane.indices.size(), 6u);
    for (size_t t = 0; t < 6; t += 3) {
        const Vec3 a = At(plane, plane.indices[t]), b = At(plane, plane.indices[t + 1]),
                   c = At(plane, plane.indices[t + 2]);
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

TEST(PrimitiveMeshes, CapsuleHalvesAreTaggedSoTheShaderCanStretchThem) {
    for (platform::Detail detail :
         {platform::Detail::Full, platform::Detail::Low, platform::Detail::Small, platform::Detail::Tiny}) {
        const auto capsule = platform::BuildPrimitive(Primitive::Capsule, detail);
        int top = 0, bottom = 0;
        for (size_t i = 0; i < capsule.VertexCount(); ++i) {
            const float y = capsule.vertices[i * 4 + 1], cap = capsule.vertices[i * 4 + 3];
            ASSERT_NE(cap, 0.0f);
            if (y > 1e-5f) {
                EXPECT_EQ(cap, 1.0f);
            }
            if (y < -1e-5f) {
                EXPECT_EQ(cap, -1.0f);
            }
            (cap > 0 ? top : bottom)++;
        }
        EXPECT_EQ(top, bottom);
    }
}

/// Each vertex is lit by its own normal: it points out and lies within about 53° of its
/// triangle's, and on flat faces (boxes, the ends of cylinders and cones) it is the face's, so
/// they stay flat.
TEST(PrimitiveMeshes, NormalsPointOutAndFlatFacesHaveTheFacesOwn) {
    auto normal = [](const platform::PrimitiveMesh& m, uint16_t i) {
        return Vec3(m.normals[size_t(i) * 3], m.normals[size_t(i) * 3 + 1], m.normals[size_t(i) * 3 + 2]);
    };
    struct Case {
        Primitive p;
        int flatTriangles;
    } cases[] = {{Primitive::Box, 12},   {Primitive::Cylinder, 32}, {Primitive::Cone, 16},
                 {Primitive::Sphere, 0}, {Primitive::Capsule, 0},   {Primitive::Plane, 2}};
    for (const Case& c : cases) {
        const auto mesh = platform::BuildPrimitive(c.p);
        ASSERT_EQ(mesh.normals.size(), mesh.VertexCount() * 3);
        int flat = 0;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint16_t* tri = &mesh.indices[t];
            const Vec3 a = At(mesh, tri[0]), b = At(mesh, tri[1]), d = At(mesh, tri[2]);
            const Vec3 cross = glm::cross(b - a, d - a);
            if (glm::length(cross) < 1e-8f) continue;  // the capsule's band, flat until stretched
            const Vec3 face = glm::normalize(cross);
            const bool isFlat =
                c.p == Primitive::Box || c.p == Primitive::Plane ||
                ((c.p == Primitive::Cylinder || c.p == Primitive::Cone) && std::fabs(face.y) > 0.999f);
            flat += isFlat;
            for (int k = 0; k < 3; ++k) {
                const Vec3 n = normal(mesh, tri[k]);
                SCOPED_TRACE(testing::Message()
                             << "primitive " << static_cast<int>(c.p) << " triangle " << t);
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
                if (c.p != Primitive::Plane) {
                    EXPECT_GT(glm::dot(n, At(mesh, tri[k])), 0.0f);
                }
                EXPECT_GT(glm::dot(n, face), isFlat ? 0.9999f : 0.6f);
            }
        }
        EXPECT_EQ(flat, c.flatTriangles) << "primitive " << static_cast<int>(c.p);
    }
}

TEST(PrimitiveMeshes, SmallRoundThingsOnScreenAreDrawnWithLessDetail) {
    const float focal = 2000;  // pixels per unit at distance 1
    const Vec3 camera(0, 25, -27);
    auto placed = [](Vec3 rAt, Vec3 rSize) {
        return glm::scale(glm::translate(engine::Mat4(1.0f), rAt), rSize);
    };
    struct Case {
        const char* what;
        Primitive p;
        engine::Mat4 model;
        platform::Detail expected;
    } cases[] = {
        // a radius of 0.08 at about 37 units: 4 pixels
        {"an arm", Primitive::Capsule, placed({0, 1, 0}, {0.16f, 0.46f, 0.16f}), platform::Detail::Small},
        // 0.17: 9 pixels
        {"a leg", Primitive::Capsule, placed({0, 1, 0}, {0.34f, 0.46f, 0.34f}), platform::Detail::Low},
        {"an eye", Primitive::Sphere, placed({0, 1, 0}, {0.04f, 0.04f, 0.04f}), platform::Detail::Tiny},
        // a long thin capsule is judged by its width, not its length
        {"a pole", Primitive::Capsule, placed({0, 1, 0}, {0.16f, 4.0f, 0.16f}), platform::Detail::Small},
        // a sphere's height counts too
        {"a tall egg", Primitive::Sphere, placed({0, 1, 0}, {0.16f, 0.6f, 0.16f}), platform::Detail::Full},
        {"a body", Primitive::Capsule, placed({0, 1, 0}, {0.6f, 0.8f, 0.5f}), platform::Detail::Full},
        {"an arm near the lens", Primitive::Capsule, placed({0, 24, -26}, {0.16f, 0.46f, 0.16f}),
         platform::Detail::Full},
        {"the camera inside it", Primitive::Sphere, placed(camera, {0.2f, 0.2f, 0.2f}),
         platform::Detail::Full},
        {"a far box", Primitive::Box, placed({0, 0, 60}, {0.1f, 0.1f, 0.1f}), platform::Detail::Full},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DetailFor(c.p, c.model, camera, focal), c.expected) << c.what;
}

}  // namespace
