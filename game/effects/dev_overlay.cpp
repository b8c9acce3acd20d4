/*
 * Draws scene information as debug lines, rebuilt each frame while the overlay is visible, and
 * keeps a frame-rate label on the canvas. Start builds the label, Update handles the key and calls
 * DrawScene, and OnDestroy hides the lines. Whether the overlay shows is held by DebugDraw, not by
 * the component. Floor shapes are lifted by small steps so that they stay apart from the floor and
 * from one another.
 */
#include "game/effects/dev_overlay.h"

#include <cmath>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/fx/debug_draw.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics.h"
#include "game/effects/draw_gizmos.h"

namespace {

constexpr engine::Color kTrigger{1.0f, 0.85f, 0.1f, 1.0f};
constexpr engine::Color kMesh{0.2f, 0.45f, 1.0f, 0.8f};
constexpr engine::Color kWalk{0.95f, 0.2f, 0.8f, 1.0f};
constexpr float kLift = 0.05f;  // just above the floor

// Flattens a box to its footprint at a fixed height. The local centre is scaled before it is
// rotated into the world, and the half sides follow the rotated x and z axes; a 2 by 4 footprint
// at scale 1 has half sides of 1 and 2.
void DrawBox(const engine::BoxCollider& rBox) {
    const engine::Node* node = rBox.GetNode();
    const engine::Vec3 scale = node->LossyScale();
    const engine::Vec3 half = rBox.size * scale * 0.5f;
    const engine::Vec3 c = node->Position() + node->Rotation() * (rBox.center * scale);
    const engine::Vec3 x = node->Rotation() * engine::Vec3(half.x, 0, 0);
    const engine::Vec3 z = node->Rotation() * engine::Vec3(0, 0, half.z);
    const engine::Vec3 base(c.x, kLift, c.z);
    const engine::Vec3 corners[4] = {base - x - z, base + x - z, base + x + z, base - x + z};
    // The modulo joins corner 3 back to corner 0, which closes the outline.
    for (int i = 0; i < 4; ++i) engine::DebugDraw::Line(corners[i], corners[(i + 1) % 4], kTrigger);
}

}  // namespace

void DevOverlay::Start() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.devMode) return;
    engine::Node* canvas = rt.GetWorld().FindNode("Canvas");
    if (!canvas) return;
    mFpsLabel = engine::BuildNodeJson(rt.GetWorld(), rt.GetResources(), nlohmann::json::parse(R"({
        "name": "FPSDisplay",
        "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [24, 20], "sizeDelta": [520, 56] },
          { "type": "Text", "text": "", "fontSize": 34, "alignment": "LowerLeft", "color": "#ffffff" },
          { "type": "FPSDisplay" } ] })"),
                                      "<DevOverlay>", canvas);
}

void DevOverlay::OnDestroy() {
    // The visibility is shared state that would otherwise outlast this component.
    engine::DebugDraw::SetVisible(false);
}

void DevOverlay::Update() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.devMode) return;
    if (rt.GetInput().KeyPressed(kOverlayKey)) engine::DebugDraw::SetVisible(!engine::DebugDraw::Visible());
    if (mFpsLabel) mFpsLabel->SetAsLastSibling();  // over every panel opened since
    if (engine::DebugDraw::Visible()) DrawScene(rt.GetWorld());
}

void DevOverlay::DrawScene(engine::World& rWorld) {
    for (engine::Collider* c : rWorld.FindAll<engine::Collider>()) {
        // Solid and disabled colliders are left out.
        if (!c->isTrigger || !c->Enabled()) continue;
        if (auto* box = engine::ComponentCast<engine::BoxCollider>(c)) {
            DrawBox(*box);
            continue;
        }
        // A collider that is neither a sphere nor a capsule keeps radius 0, so its circle shrinks
        // to a point.
        float radius = 0;
        if (auto* sphere = engine::ComponentCast<engine::SphereCollider>(c)) radius = sphere->radius;
        if (auto* capsule = engine::ComponentCast<engine::CapsuleCollider>(c)) radius = capsule->radius;
        const engine::Node* node = c->GetNode();
        const engine::Vec3 scale = node->LossyScale();
        const engine::Vec3 p = node->Position() + node->Rotation() * (c->center * scale);
        // The larger horizontal scale sets the circle: radius 0.5 under a scale of (2, 1, 3) is
        // drawn as 1.5.
        DrawGizmos::CircleXZ({p.x, kLift, p.z}, radius * std::max(scale.x, scale.z), kTrigger, 0.0f,
                             6.2831853f);
    }
    auto* nav = engine::NavMeshService::Current();
    // The walks are computed on the mesh too, so without one the drawing ends after the triggers.
    if (!nav) return;
    for (const auto& [a, b] : nav->PolygonEdges())
        engine::DebugDraw::Line(a + engine::Vec3(0, kLift, 0), b + engine::Vec3(0, kLift, 0), kMesh);
    for (engine::PathAgent* agent : rWorld.FindAll<engine::PathAgent>()) {
        if (!agent->HasDestination()) continue;
        // The path is asked of the mesh anew from where the agent stands now, so the drawn line
        // shortens as it walks.
        const auto corners = nav->StraightPath(agent->GetNode()->Position(), agent->Destination());
        // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give for an empty
        // path. Four corners give three lines, at twice the lift so that they lie above the mesh
        // edges.
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            engine::DebugDraw::Line(corners[i] + engine::Vec3(0, 2 * kLift, 0),
                                    corners[i + 1] + engine::Vec3(0, 2 * kLift, 0), kWalk);
        if (!corners.empty())
            DrawGizmos::CircleXZ(corners.back() + engine::Vec3(0, 2 * kLift, 0), 0.3f, kWalk, 0.0f,
                                 6.2831853f);
    }
}

ENGINE_COMPONENT(DevOverlay);
