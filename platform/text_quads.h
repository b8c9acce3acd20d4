#pragma once
/// Glyph quads of a line of text, for world labels and the UI alike. Glyphs are placed with
/// the UI font's own advances and kerning (engine::FontFace, the metrics the UI measures
/// with) and drawn from the glyph atlas.
#include <string_view>
#include <vector>

#include "platform/glyph_atlas.h"
#include "platform/quad_batch.h"

namespace engine {
class FontFace;
}

namespace platform {

struct TextStyle {
    engine::Vec4 color{1, 1, 1, 1};
    engine::Vec4 outline{0, 0, 0, 0};  // alpha 0: none
    float outlinePixels = 0;           // outline width in atlas pixels (at most GlyphAtlas::kSpread)
    engine::Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
};

/// Appends one line. rOrigin is the start of the baseline; rRight and rUp are one em along
/// the text's right and up, in whatever space the quads are drawn in. Returns the line's width in em.
float AppendTextLine(std::vector<QuadInstance>& rOut, GlyphAtlas& rAtlas, engine::FontFace& rFace,
                     FontId rFont, std::u32string_view rLine, engine::Vec3 rOrigin, engine::Vec3 rRight,
                     engine::Vec3 rUp, const TextStyle& rStyle);

/// Appends an icon glyph fitted into a box (centre and half axes), keeping its aspect.
void AppendIcon(std::vector<QuadInstance>& rOut, GlyphAtlas& rAtlas, char32_t rCodepoint,
                engine::Vec3 rCenter, engine::Vec3 rHalfX, engine::Vec3 rHalfY, const TextStyle& rStyle);

/// Width of a line in em, by the same advances.
float TextLineWidth(engine::FontFace& rFace, std::u32string_view rLine);

}  // namespace platform
