#pragma once
/// The low-poly primitives the scene's MeshRenderers use, built on the CPU. Each fits the unit
/// cube centred on the origin (a plane is the unit square at y = 0, facing up) and is wound
/// counter-clockwise seen from outside.
/// A vertex is (x, y, z, cap): cap is +1 / -1 on the top / bottom half of a capsule (the
/// shader stretches the middle so the caps stay round whatever the size), else 0.
/// The renderer draws them indexed and lights each vertex once by its `normals` entry: flat
/// faces have corners of their own that share the face's normal, round surfaces the round
/// normal at each point, so they shade smoothly between their few segments.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/fx/renderers.h"

namespace platform {

struct PrimitiveMesh {
    std::vector<float> vertices;  // 4 floats a vertex
    std::vector<float> normals;   // 3 floats a vertex: the surface's unit normal there
    std::vector<uint16_t> indices;
    size_t VertexCount() const { return vertices.size() / 4; }
};

/// How finely a round primitive is cut: 16 segments round, 8 for one small on screen, 6 for a
/// smaller one, 4 for one of a few pixels. Boxes and planes are the same at every detail.
/// Each step is taken where it still misses the true outline by under a pixel: the guests,
/// most of what a frame holds, are mostly small ones.
enum class Detail { Full, Low, Small, Tiny };
inline constexpr int kDetailCount = 4;

/// The mesh of a primitive.
PrimitiveMesh BuildPrimitive(engine::Primitive rPrimitive, Detail rDetail = Detail::Full);
inline constexpr int kPrimitiveCount = 6;

/// Below these radii on screen, in pixels, 8, 6 and 4 segments miss the true outline by under
/// a pixel (a polygon of n sides inside a circle of radius r misses it by r (1 - cos(pi / n))).
inline constexpr float kLowDetailRadiusPixels = 12.0f;
inline constexpr float kSmallDetailRadiusPixels = 6.5f;
inline constexpr float kTinyDetailRadiusPixels = 3.0f;

/// The detail to draw a primitive placed by rModel (unit primitive → world) with, seen from
/// rCamera by a projection of rFocalPixels (pixels per unit at distance 1).
Detail DetailFor(engine::Primitive rPrimitive, const engine::Mat4& rModel, engine::Vec3 rCamera,
                 float rFocalPixels);

}  // namespace platform
