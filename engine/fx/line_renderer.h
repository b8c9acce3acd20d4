#pragma once
/// Debug shapes as scene data, drawn by the platform like the other renderers:
///   LineRenderer  a polyline through world points, a ribbon of the given widths
///   MeshFilter    a mesh made at run time: vertices and triangles (three indices each), drawn
///                 in its SolidMeshRenderer's colour
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class LineRenderer : public Component {
public:
    /// The points, world units, in order.
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color{1, 1, 1, 1};
    void SetPositions(std::vector<Vec3> rPoints) { positions = std::move(rPoints); }
    size_t PositionCount() const { return positions.size(); }
    static void DeclareFields(FieldList<LineRenderer>& f) {
        f.Field("positions", &LineRenderer::positions)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("color", &LineRenderer::color);
    }
};

class MeshFilter : public Component {
public:
    /// Vertices in the node's local frame.
    std::vector<Vec3> vertices;
    /// Three vertex indices a triangle.
    std::vector<int> triangles;
    static void DeclareFields(FieldList<MeshFilter>& f) {
        f.Field("vertices", &MeshFilter::vertices).Field("triangles", &MeshFilter::triangles);
    }
};

class SolidMeshRenderer : public Component {
public:
    /// Name of the material's shader ("Unlit/Color": one colour, no light).
    std::string shader;
    Color color{1, 1, 1, 1};
    static void DeclareFields(FieldList<SolidMeshRenderer>& f) {
        f.Field("shader", &SolidMeshRenderer::shader).Field("color", &SolidMeshRenderer::color);
    }
};

}  // namespace engine
