#pragma once
/// ModelImage: a small 3D model drawn in the node's rectangle by the renderer, as the scene's
/// meshes are drawn (same primitives, same light): a skin tile's avatar, say. The model is a
/// node tree of MeshRenderers (no RectTransform), normally a child of the image's node so that
/// it lives and dies with it; the 3D pass leaves it alone (it sits under the UI).
///
/// The model is seen from the front (its +z faces the viewer), turned by yaw and looked at from
/// pitch degrees above, and scaled so that `height` model units fill the rectangle's height;
/// its feet (y 0) are `height` / 2 below the rectangle's centre plus `lift` units. Models are
/// drawn after the rest of the UI, clipped to the rectangle and to the scroll views above it.
#include "engine/ui/graphic.h"

namespace engine {

class ModelImage : public Graphic {
public:
    Handle<Node> model;
    float yaw = 20.0f;
    float pitch = 10.0f;
    float height = 2.0f;
    float lift = 0.0f;
    /// Multiplies every colour of the model (a locked tile shows a dark silhouette).
    Color tint{1, 1, 1, 1};

    ModelImage() { raycastTarget = false; }

    static void DeclareFields(FieldList<ModelImage>& f) {
        f.Inherit<Graphic>()
            .Field("model", &ModelImage::model)
            .Field("yaw", &ModelImage::yaw)
            .Field("pitch", &ModelImage::pitch)
            .Field("height", &ModelImage::height)
            .Field("lift", &ModelImage::lift)
            .Field("tint", &ModelImage::tint);
    }
};

}  // namespace engine
