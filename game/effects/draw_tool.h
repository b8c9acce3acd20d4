#pragma once
/// DrawTool: debug shapes around a node `t`: outlines through the line renderer on t's node
/// (added when missing, 0.1 wide), and solid shapes as one generated red mesh ("mesh", a scene
/// root 0.1 above the floor) that each solid drawing replaces. Angles are degrees; every turn
/// is about the world's vertical; t's forward and right orient the shapes.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/fx/line_renderer.h"
#include "engine/scene/component.h"

class DrawTool : public engine::Component {
public:
    static constexpr const char* kShaderName = "Unlit/Color";

    engine::Handle<engine::Node> go;
    engine::Handle<engine::MeshFilter> mf;
    engine::Handle<engine::SolidMeshRenderer> mr;
    std::string shader;

    static void DeclareFields(engine::FieldList<DrawTool>& f) {}

    void DrawLine(engine::Node* t, engine::Vec3 start, engine::Vec3 end);
    /// A fan outline: the centre, 98 points on the arc of `angle` around t's forward, the centre.
    void DrawSector(engine::Node* t, engine::Vec3 center, float angle, float radius);
    void DrawCircle(engine::Node* t, engine::Vec3 center, float radius);
    /// A rectangle standing on bottomMiddle, `length` along t's forward, `width` across.
    void DrawRectangle(engine::Node* t, engine::Vec3 bottomMiddle, float length, float width);
    /// A rectangle in the x–y plane ahead of t on the side it faces, `distance` away.
    void DrawRectangle2D(engine::Node* t, float distance, float length, float width);
    void DrawSectorSolid(engine::Node* t, engine::Vec3 center, float angle, float radius);
    void DrawCircleSolid(engine::Node* t, engine::Vec3 center, float radius);
    void DrawRectangleSolid(engine::Node* t, engine::Vec3 bottomMiddle, float length, float width);
    void DrawRectangleSolid2D(engine::Node* t, float distance, float length, float width);
    /// Hides the solid mesh, if there is one.
    void ClearMesh();

private:
    engine::LineRenderer* GetLineRenderer(engine::Node* t);
    void CreateMesh(const std::vector<engine::Vec3>& rVertices);
    static std::vector<engine::Vec3> RectanglePoints(engine::Node* t, engine::Vec3 bottomMiddle, float length,
                                                     float width);
    static std::vector<engine::Vec3> Rectangle2DPoints(engine::Node* t, float distance, float length,
                                                       float width);
};
