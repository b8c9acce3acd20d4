#pragma once
/// The low-poly primitives the scene's MeshRenderers use, built on the CPU. Each fits the unit
/// cube centred on the origin (a plane is the unit square at y = 0, facing up) and is wound
/// counter-clockwise seen from outside.
/// A vertex is (x, y, z, cap): cap is +1 / -1 on the top / bottom half of a capsule (the
/// shader stretches the middle so the caps stay round whatever the size), else 0.
/// For drawing, FlatVertices() unshares the vertices and gives each triangle its own normal,
/// which makes the flat-shaded, low-poly look.
#include <cstdint>
#include <vector>

#include "engine/fx/renderers.h"

namespace platform {

struct PrimitiveMesh {
    std::vector<float> vertices;  // 4 floats a vertex
    std::vector<float> smooth;    // 3 floats a vertex: the round surface's normal there, or zero
    std::vector<uint16_t> indices;
    size_t VertexCount() const { return vertices.size() / 4; }
};

/// The triangles of rMesh one by one, 7 floats a vertex: x, y, z, cap, and the normal to
/// shade with: the triangle's own (a capsule's zero-height middle band: out sideways), bent
/// by rSoftness (0..1) toward the round surface's where there is one, so that small round
/// things read as round while their facets still show.
std::vector<float> FlatVertices(const PrimitiveMesh& rMesh, float rSoftness = 0.6f);

/// The mesh of a primitive at the detail the game uses.
PrimitiveMesh BuildPrimitive(engine::Primitive rPrimitive);
inline constexpr int kPrimitiveCount = 6;

}  // namespace platform
