/*
 * Draws 3D models inside UI rectangles in two steps. BuildUiModel works out a scissor box, gathers
 * the model's meshes and builds a matrix that places them in UI pixels, without touching GL;
 * DrawUiModels then draws the finished entries through a shared MeshPass. When BuildUiModel
 * returns false it has not written to rOut, so a reused entry still holds its earlier contents and
 * should not be drawn.
 */
#include "platform/ui_models.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/fx/renderers.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/node.h"
#include "engine/ui/model_image.h"
#include "engine/ui/ui_draw_list.h"
#include "platform/pose_history.h"

namespace platform {

namespace {

engine::Mat4 LocalOf(const engine::Node& rNode) {
    const LocalPose p = LocalPose::Of(rNode);
    return glm::scale(glm::translate(engine::Mat4(1.0f), p.position) * glm::mat4_cast(p.rotation), p.scale);
}

void AddMeshes(const engine::Node& rNode, const engine::Mat4& rWorld, const engine::Color& rTint,
               SceneDrawList& rOut) {
    if (!rNode.ActiveInHierarchy()) return;
    for (auto& c : rNode.Components()) {
        const auto* mr = engine::ComponentCast<const engine::MeshRenderer>(c.get());
        if (!mr || !mr->Enabled() || mr->color.a <= 0.0f) continue;
        const int k = static_cast<int>(mr->mesh);
        // The mesh kind indexes a fixed array below, so values outside it are skipped.
        if (k < 0 || k >= kPrimitiveCount) continue;
        MeshInstance mi;
        mi.model = glm::scale(glm::translate(rWorld, mr->offset), mr->size);
        mi.color = {mr->color.r * rTint.r, mr->color.g * rTint.g, mr->color.b * rTint.b, mr->color.a};
        // DrawUiModels draws just the opaque lists, so meshes with alpha below 1 go there too.
        rOut.opaque[k].push_back(mi);
    }
    for (size_t i = 0; i < rNode.ChildCount(); ++i) {
        const engine::Node* child = rNode.GetChild(i);
        AddMeshes(*child, rWorld * LocalOf(*child), rTint, rOut);
    }
}

}  // namespace

bool BuildUiModel(const engine::ModelImage& rImage, const engine::UiDrawItem& rItem, glm::ivec2 rUiSize,
                  glm::ivec2 rFrameSize, UiModel& rOut) {
    const engine::Node* model = rImage.model.Get();
    if (!model || !model->ActiveInHierarchy() || rItem.screenRect.Empty()) return false;
    // Where it may show, in UI pixels: its rectangle within the masks above it.
    engine::Vec2 lo = rItem.screenRect.min, hi = rItem.screenRect.max;
    if (rItem.clipped) {
        lo = glm::max(lo, rItem.clip.min);
        hi = glm::min(hi, rItem.clip.max);
    }
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    const engine::Vec2 toPixels = engine::Vec2(rFrameSize) / engine::Vec2(glm::max(rUiSize, glm::ivec2(1)));
    // Rounds outward, 10.4 to 20.2 becoming 10 to 21, so partly covered edge pixels are kept.
    const glm::ivec2 p0 = glm::ivec2(glm::floor(lo * toPixels)), p1 = glm::ivec2(glm::ceil(hi * toPixels));
    rOut.scissor = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};

    rOut.meshes.Clear();
    // The identity replaces the root's own transform, so its place, turn and scale in the scene do
    // not affect the picture; its children's local poses do.
    AddMeshes(*model, engine::Mat4(1.0f), rImage.tint, rOut.meshes);

    // The camera looks at the model's front (+z) from a little above; the mirror makes GL's eye
    // space of the scene's axes, as the hotel's camera does.
    const float yaw = glm::radians(rImage.yaw), pitch = glm::radians(rImage.pitch);
    // With yaw and pitch 0 this is (0, 0, -1), which puts the eye at z = 6; a positive pitch
    // raises the eye.
    const engine::Vec3 toModel(-std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                               -std::cos(yaw) * std::cos(pitch));
    const engine::Vec3 center(0, rImage.height * 0.5f + rImage.lift, 0);
    const engine::Vec3 eye = center - toModel * 6.0f;
    const engine::Mat4 camWorld =
        glm::translate(engine::Mat4(1.0f), eye) * glm::mat4_cast(engine::LookRotation(toModel));
    const engine::Mat4 view = glm::scale(engine::Mat4(1.0f), engine::Vec3(1, 1, -1)) * glm::inverse(camWorld);
    // A model height of 2 in a rectangle 100 pixels tall gives 50 pixels a unit; width plays no
    // part.
    const float unitsToPixels = rItem.screenRect.Size().y / std::max(0.01f, rImage.height);
    const engine::Vec2 c = rItem.screenRect.Center();
    // Eye space (model units, centre 6 ahead) → UI pixels, depth kept in model units.
    engine::Mat4 place = glm::translate(engine::Mat4(1.0f), engine::Vec3(c, 0));
    place = glm::scale(place, engine::Vec3(unitsToPixels, unitsToPixels, 1));
    // Applied first of the three: it brings the model's centre from z = -6 to 0, the middle of the
    // ortho's depth range.
    place = glm::translate(place, engine::Vec3(0, 0, 6.0f));
    const engine::Mat4 ortho =
        glm::ortho(0.0f, static_cast<float>(rUiSize.x), 0.0f, static_cast<float>(rUiSize.y), -20.0f, 20.0f);
    rOut.view.viewProj = ortho * place * view;
    rOut.view.cameraPos = eye;
    rOut.view.focalPixels = unitsToPixels * toPixels.y * 6.0f;  // full detail at this size
    return true;
}

int DrawUiModels(MeshPass& rMeshes, const Lighting& rLight, const std::vector<UiModel>& rModels) {
    if (rModels.empty()) return 0;
    int calls = 0;
    // glClear obeys the depth mask and the scissor, so depth writes go on first and the scissor
    // must still be off. The single clear puts models over the scene, but overlapping models still
    // depth-test against each other.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const UiModel& m : rModels) {
        glScissor(m.scissor.x, m.scissor.y, m.scissor.z, m.scissor.w);
        if (rMeshes.Prepare(m.meshes, m.view) == 0) continue;
        calls += rMeshes.DrawOpaque(rLight);
    }
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

}  // namespace platform
