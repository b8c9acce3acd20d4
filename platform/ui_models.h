#pragma once
/// UiModels: the ModelImages of the UI (skin tiles): each model's meshes in its own view, which
/// places the model in its rectangle on screen, seen from the front; drawn by the mesh pass
/// after the UI, each clipped to its rectangle and the masks above it.
#include <vector>

#include "engine/core/math.h"
#include "platform/mesh_pass.h"
#include "platform/scene_collector.h"

namespace engine {
class ModelImage;
struct UiDrawItem;
}  // namespace engine

namespace platform {

struct UiModel {
    SceneDrawList meshes;            // in the model's own units
    MeshView view;                   // model units → the frame
    glm::ivec4 scissor{0, 0, 0, 0};  // framebuffer pixels: x, y, width, height
};

/// The model of a ModelImage drawn at rItem, in a frame of rFrameSize pixels whose UI is laid
/// out on rUiSize; false when nothing of it would show.
bool BuildUiModel(const engine::ModelImage& rImage, const engine::UiDrawItem& rItem, glm::ivec2 rUiSize,
                  glm::ivec2 rFrameSize, UiModel& rOut);

/// Draws rModels over what is drawn (clearing the depth buffer first); returns the draw calls.
int DrawUiModels(MeshPass& rMeshes, const Lighting& rLight, const std::vector<UiModel>& rModels);

}  // namespace platform
