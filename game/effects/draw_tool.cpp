/*
 * Turns shape descriptions into lists of points and hands them to one of two outputs. Outlines go
 * to the line renderer of the node passed in, and close by ending on the point they began with.
 * Solid shapes go to CreateMesh, which fills a single reused mesh node kept in go, mf and mr. The
 * rectangle helpers serve both outputs.
 */
#include "game/effects/draw_tool.h"

#include "engine/app/runtime.h"
#include "game/effects/math_tool.h"

namespace {

/// rDir turned by rDegrees about the world's vertical.
engine::Vec3 Turned(engine::Vec3 rDir, float rDegrees) {
    return glm::angleAxis(glm::radians(rDegrees), engine::Vec3(0, 1, 0)) * rDir;
}

}  // namespace

// Both widths are set again on each call, so a width changed elsewhere lasts only until the next
// outline on that node.
engine::LineRenderer* DrawTool::GetLineRenderer(engine::Node* t) {
    auto* line = t->GetComponent<engine::LineRenderer>();
    if (!line) line = t->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.1f;
    line->endWidth = 0.1f;
    return line;
}

void DrawTool::DrawLine(engine::Node* t, engine::Vec3 start, engine::Vec3 end) {
    GetLineRenderer(t)->SetPositions({start, end});
}

void DrawTool::DrawSector(engine::Node* t, engine::Vec3 center, float angle, float radius) {
    // Every point starts as the centre and the loop overwrites 1 to 98, which leaves both ends on
    // the centre. With an angle of 90, point 50 is turned by 45 - 45 = 0 degrees and lies straight
    // ahead.
    std::vector<engine::Vec3> points(100, center);
    const engine::Vec3 forward = t->Forward();
    for (int i = 1; i <= 98; ++i)
        points[i] = center + Turned(forward, i * angle / 100.0f - angle * 0.5f) * radius;
    GetLineRenderer(t)->SetPositions(std::move(points));
}

void DrawTool::DrawCircle(engine::Node* t, engine::Vec3 center, float radius) {
    std::vector<engine::Vec3> points(101);
    const engine::Vec3 forward = t->Forward();
    // Point 100 is turned by 360 degrees and so meets point 0, which is why a ring of 100 sides
    // needs 101 points.
    for (int i = 0; i <= 100; ++i) points[i] = center + Turned(forward, i * 3.6f) * radius;
    GetLineRenderer(t)->SetPositions(std::move(points));
}

std::vector<engine::Vec3> DrawTool::RectanglePoints(engine::Node* t, engine::Vec3 bottomMiddle, float length,
                                                    float width) {
    // Only the width is halved, so bottomMiddle is the midpoint of the near edge rather than the
    // rectangle's centre.
    const engine::Vec3 r = t->Right() * width * 0.5f;
    const engine::Vec3 f = t->Forward() * length;
    return {bottomMiddle - r, bottomMiddle - r + f, bottomMiddle + r + f, bottomMiddle + r, bottomMiddle - r};
}

std::vector<engine::Vec3> DrawTool::Rectangle2DPoints(engine::Node* t, float distance, float length,
                                                      float width) {
    const engine::Vec3 p = t->Position();
    const float h = width * 0.5f;
    // The sign mirrors the rectangle about t. At x = 5 with distance 1 and length 3 it spans 6 to
    // 9 when facing right, and 4 to 1 when facing left.
    const float s = MathTool::IsFacingRight(t) ? 1.0f : -1.0f;
    const float x0 = p.x + s * distance, x1 = x0 + s * length;
    return {{x0, p.y + h, 0}, {x1, p.y + h, 0}, {x1, p.y - h, 0}, {x0, p.y - h, 0}, {x0, p.y + h, 0}};
}

void DrawTool::DrawRectangle(engine::Node* t, engine::Vec3 bottomMiddle, float length, float width) {
    GetLineRenderer(t)->SetPositions(RectanglePoints(t, bottomMiddle, length, width));
}

void DrawTool::DrawRectangle2D(engine::Node* t, float distance, float length, float width) {
    GetLineRenderer(t)->SetPositions(Rectangle2DPoints(t, distance, length, width));
}

void DrawTool::DrawSectorSolid(engine::Node* t, engine::Vec3 center, float angle, float radius) {
    // The centre goes in first because CreateMesh uses vertex 0 as the hub of all its triangles.
    std::vector<engine::Vec3> vertices{center};
    const engine::Vec3 forward = t->Forward();
    for (int i = 0; i < 30; ++i)
        vertices.push_back(center + Turned(forward, i * angle / 32.0f - angle * 0.5f) * radius);
    CreateMesh(vertices);
}

void DrawTool::DrawCircleSolid(engine::Node* t, engine::Vec3 center, float radius) {
    std::vector<engine::Vec3> vertices;
    const engine::Vec3 forward = t->Forward();
    // No centre vertex is needed here: a circle is convex, so triangles fanned from a rim point
    // fill it.
    for (int i = 0; i <= 100; ++i) vertices.push_back(center + Turned(forward, i * 3.6f) * radius);
    CreateMesh(vertices);
}

void DrawTool::DrawRectangleSolid(engine::Node* t, engine::Vec3 bottomMiddle, float length, float width) {
    auto points = RectanglePoints(t, bottomMiddle, length, width);
    // Drops the repeated closing point, which would add a third triangle of zero area.
    points.resize(4);
    CreateMesh(points);
}

void DrawTool::DrawRectangleSolid2D(engine::Node* t, float distance, float length, float width) {
    auto points = Rectangle2DPoints(t, distance, length, width);
    points.resize(4);
    CreateMesh(points);
}

void DrawTool::CreateMesh(const std::vector<engine::Vec3>& rVertices) {
    std::vector<int> triangles;
    // Fans the outline from vertex 0, so n vertices give n - 2 triangles: four give (0, 1, 2) and
    // (0, 2, 3). Fewer than three give none. The fan fills the shape properly only if vertex 0
    // sees the whole outline, as it does in a convex one.
    for (int i = 0; i + 2 < static_cast<int>(rVertices.size()); ++i) {
        triangles.push_back(0);
        triangles.push_back(i + 1);
        triangles.push_back(i + 2);
    }
    // The node is made on the first solid drawing. The shader name is set only then, so a later
    // change to the public field is kept and applied by the next drawing.
    if (!go) {
        engine::Node* node = GetWorld()->CreateNode("mesh");
        node->SetPosition({0, 0.1f, 0});
        go = node;
        mf = node->AddComponent<engine::MeshFilter>();
        mr = node->AddComponent<engine::SolidMeshRenderer>();
        shader = kShaderName;
    }
    // ClearMesh hides the node but keeps it, so a new drawing has to show it again.
    if (!go->ActiveSelf()) go->SetActive(true);
    mf->vertices = rVertices;
    mf->triangles = std::move(triangles);
    mr->shader = shader;
    mr->color = engine::Color{1, 0, 0, 1};
}

void DrawTool::ClearMesh() {
    if (go) go->SetActive(false);
}

ENGINE_COMPONENT(DrawTool);
