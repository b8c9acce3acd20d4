/*
 * Turns the UI draw list into quad instances, appended in list order, so a later graphic paints
 * over an earlier one. Each item is sorted by its type: an image becomes one shape quad or an
 * icon's glyph quads, a text becomes glyph quads line by line, and a ModelImage fills a slot in a
 * separate list when the caller passes one. Graphics that would show nothing are dropped early.
 * The overlay label takes the same route without the draw list: a background quad, then its text.
 */
#include "platform/ui_quads.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/model_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "platform/text_quads.h"
#include "platform/ui_models.h"

namespace platform {

namespace {

engine::Vec4 ToVec4(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

engine::Vec4 ClipOf(const engine::UiDrawItem& rItem) {
    // An unclipped item gets a rectangle far larger than any frame, so every quad carries a clip
    // and needs no separate flag.
    if (!rItem.clipped) return {-1e9f, -1e9f, 1e9f, 1e9f};
    return {rItem.clip.min.x, rItem.clip.min.y, rItem.clip.max.x, rItem.clip.max.y};
}

QuadFill FillOf(engine::FillMethod rMethod) {
    switch (rMethod) {
        case engine::FillMethod::Horizontal:
            return QuadFill::Horizontal;
        case engine::FillMethod::Vertical:
            return QuadFill::Vertical;
        case engine::FillMethod::Radial:
            return QuadFill::Radial;
        default:
            return QuadFill::None;
    }
}

void AddImage(const engine::Image& rImage, const engine::UiDrawItem& rItem, GlyphAtlas& rAtlas,
              std::vector<QuadInstance>& rOut) {
    const engine::Rect& r = rItem.screenRect;
    const engine::Vec2 c = r.Center(), half = r.Size() * 0.5f;
    const engine::Vec4 color = ToVec4(rImage.color);
    if (color.w <= 0 || r.Empty()) return;
    const QuadFill fill = FillOf(rImage.fillMethod);
    const float amount = rImage.VisibleFill();
    // The amount counts only when a fill method is set; a plain image is drawn whatever its fill
    // says.
    if (fill != QuadFill::None && amount <= 0) return;

    if (rImage.shape == engine::ImageShape::Icon) {
        const char32_t cp = engine::IconCodepoint(rImage.icon);
        if (!cp) return;
        TextStyle style;
        style.color = color;
        style.clip = ClipOf(rItem);
        // The number of quads an icon adds is up to AppendIcon, so the fill is set on everything
        // from this index on, and on nothing if none was added.
        const size_t first = rOut.size();
        AppendIcon(rOut, rAtlas, cp, {c, 0}, {half.x, 0, 0}, {0, half.y, 0}, style);
        for (size_t i = first; i < rOut.size(); ++i) rOut[i].Fill(fill, amount, rImage.fillReversed);
        return;
    }
    QuadInstance q;
    q.center = {c, 0};
    q.axisX = {half.x, 0, 0};
    q.axisY = {0, half.y, 0};
    q.color = color;
    q.clip = ClipOf(rItem);
    switch (rImage.shape) {
        case engine::ImageShape::RoundedRect:
            q.Shape(QuadShape::RoundedRect);
            // The radius is in layout units and the quad in pixels: 12 units at 2 pixels per unit
            // give 24.
            q.param = rImage.cornerRadius * rItem.pixelsPerUnit.y;
            break;
        case engine::ImageShape::Circle:
            q.Shape(QuadShape::Ellipse);
            break;
        default:
            q.Shape(QuadShape::Rect);
            break;
    }
    q.Fill(fill, amount, rImage.fillReversed);
    rOut.push_back(q);
}

void AddText(const engine::Text& rText, const engine::UiDrawItem& rItem, GlyphAtlas& rAtlas,
             std::vector<QuadInstance>& rOut) {
    if (rText.text.empty() || rText.color.a <= 0) return;
    const float size = rText.ScreenFontSize();
    if (size <= 0.5f) return;
    engine::FontFace& face = engine::UiFont(rText.bold);
    TextStyle style;
    style.color = ToVec4(rText.color);
    style.clip = ClipOf(rItem);
    const FontId font = rText.bold ? FontId::Bold : FontId::Regular;
    for (const engine::TextLine& line : rText.ScreenLines()) {
        // Glyphs are laid out in ems, so axes of length size turn one em into size pixels.
        const std::u32string chars = engine::DecodeUtf8(line.text);
        AppendTextLine(rOut, rAtlas, face, font, chars, {line.baselineStart, 0}, {size, 0, 0}, {0, size, 0},
                       style);
    }
}

}  // namespace

void BuildUiQuads(engine::World& rWorld, GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut,
                  std::vector<UiModel>* rModels, glm::ivec2 rUiSize, glm::ivec2 rFrameSize) {
    // Counts the slots filled so far. A model that fails to build leaves the count alone, so the
    // next one overwrites its slot.
    size_t models = 0;
    for (const engine::UiDrawItem& item : engine::CollectUiDrawList(rWorld)) {
        if (auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            AddImage(*image, item, rAtlas, rOut);
        } else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            AddText(*text, item, rAtlas, rOut);
        } else if (auto* model = dynamic_cast<const engine::ModelImage*>(item.graphic); model && rModels) {
            // The lists are kept from frame to frame: their storage is reused.
            if (models == rModels->size()) rModels->emplace_back();
            if (BuildUiModel(*model, item, rUiSize, rFrameSize, (*rModels)[models])) ++models;
        }
    }
    // Drops slots left from a longer frame or a failed build: with 3 slots kept and 2 models
    // shown, 2 remain.
    if (rModels) rModels->resize(models);
}

void BuildOverlayText(const std::string& rText, glm::ivec2 rSize, GlyphAtlas& rAtlas,
                      std::vector<QuadInstance>& rOut) {
    engine::FontFace& face = engine::UiFont(true);
    // A 960 pixel high window gives 20 pixel text; below 672 the minimum of 14 holds.
    const float size = std::max(14.0f, static_cast<float>(rSize.y) / 48.0f);
    const std::u32string chars = engine::DecodeUtf8(rText);
    const float width = TextLineWidth(face, chars) * size;
    const float pad = size * 0.45f;
    const engine::Vec2 min{pad, pad};  // the bottom-left corner: the panels keep their buttons at the top
    QuadInstance bg;
    // The corner radius equals half the height, which makes the ends half circles: at size 20 the
    // pill is 28 high with a radius of 14. It is pushed before the text so that it lies under it.
    bg.Shape(QuadShape::RoundedRect);
    bg.center = {min.x + (width + 2 * pad) * 0.5f, min.y + size * 0.7f, 0};
    bg.axisX = {(width + 2 * pad) * 0.5f, 0, 0};
    bg.axisY = {0, size * 0.7f, 0};
    bg.param = size * 0.7f;
    bg.color = {0.1f, 0.08f, 0.12f, 0.6f};
    rOut.push_back(bg);
    TextStyle style;
    style.color = {1.0f, 0.96f, 0.86f, 1.0f};
    AppendTextLine(rOut, rAtlas, face, FontId::Bold, chars, {min.x + pad, min.y + size * 0.45f, 0},
                   {size, 0, 0}, {0, size, 0}, style);
}

}  // namespace platform
