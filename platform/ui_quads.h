#pragma once
/// UiQuads: the UI canvas as quads in window pixels, in the toolkit's draw order: images as
/// distance-field shapes (rounded corners, circles, icons, fills) and text from the glyph
/// atlas, each clipped by the masks above it. Also the development overlay (frame rate).
#include <string>
#include <vector>

#include "platform/glyph_atlas.h"
#include "platform/quad_batch.h"

namespace engine {
class World;
}

namespace platform {

struct UiModel;

/// Appends the quads of every UI graphic of rWorld; with rModels, also the ModelImages' models
/// (for a frame of rFrameSize pixels whose UI is rUiSize), to be drawn after the quads.
void BuildUiQuads(engine::World& rWorld, GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut,
                  std::vector<UiModel>* rModels = nullptr, glm::ivec2 rUiSize = {1, 1},
                  glm::ivec2 rFrameSize = {1, 1});

/// Appends a small label on a dark pill at the bottom-left corner of a rSize window.
void BuildOverlayText(const std::string& rText, glm::ivec2 rSize, GlyphAtlas& rAtlas,
                      std::vector<QuadInstance>& rOut);

}  // namespace platform
