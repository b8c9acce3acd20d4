/*
 * Turns glyphs into quad instances. Text and icons both end in GlyphQuad, which maps a glyph's
 * em-based box onto the caller's right and up vectors; AppendTextLine walks a pen along the
 * baseline, while AppendIcon solves for the em size and origin that fit the glyph's ink into a
 * box. Output is appended, so one vector can gather many lines.
 */
#include "platform/text_quads.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace platform {

namespace {

QuadInstance GlyphQuad(const Glyph& g, engine::Vec2 rPen, engine::Vec3 rOrigin, engine::Vec3 rRight,
                       engine::Vec3 rUp, const TextStyle& rStyle) {
    QuadInstance q;
    q.Shape(QuadShape::Glyph);
    const engine::Vec2 mid = rPen + (g.quadMin + g.quadMax) * 0.5f;
    const engine::Vec2 half = (g.quadMax - g.quadMin) * 0.5f;
    q.center = rOrigin + rRight * mid.x + rUp * mid.y;
    q.axisX = rRight * half.x;
    q.axisY = rUp * half.y;
    q.uv = g.uv;
    q.color = rStyle.color;
    if (rStyle.outline.w > 0 && rStyle.outlinePixels > 0) {
        q.color2 = rStyle.outline;
        // Converts atlas pixels to field units: with a spread of 8, 2 pixels give 0.125. The
        // shader puts the outline's edge at 0.5 - param, and the cap keeps that above 0.
        q.param = std::min(rStyle.outlinePixels, float(GlyphAtlas::kSpread) - 0.5f) * 0.5f /
                  float(GlyphAtlas::kSpread);
    }
    q.clip = rStyle.clip;
    return q;
}

}  // namespace

float TextLineWidth(engine::FontFace& rFace, std::u32string_view rLine) {
    float w = 0;
    for (size_t i = 0; i < rLine.size(); ++i) {
        w += rFace.Advance(rLine[i]);
        if (i + 1 < rLine.size()) w += rFace.Kerning(rLine[i], rLine[i + 1]);
    }
    return w;
}

float AppendTextLine(std::vector<QuadInstance>& rOut, GlyphAtlas& rAtlas, engine::FontFace& rFace,
                     FontId rFont, std::u32string_view rLine, engine::Vec3 rOrigin, engine::Vec3 rRight,
                     engine::Vec3 rUp, const TextStyle& rStyle) {
    float pen = 0;
    for (size_t i = 0; i < rLine.size(); ++i) {
        const Glyph& g = rAtlas.Get(rFont, rLine[i]);
        if (g.valid && !g.empty) rOut.push_back(GlyphQuad(g, {pen, 0}, rOrigin, rRight, rUp, rStyle));
        // Blank glyphs add no quad but still move the pen.
        pen += rFace.Loaded() ? rFace.Advance(rLine[i]) : g.advance;
        if (i + 1 < rLine.size() && rFace.Loaded()) pen += rFace.Kerning(rLine[i], rLine[i + 1]);
    }
    return pen;
}

void AppendIcon(std::vector<QuadInstance>& rOut, GlyphAtlas& rAtlas, char32_t rCodepoint,
                engine::Vec3 rCenter, engine::Vec3 rHalfX, engine::Vec3 rHalfY, const TextStyle& rStyle) {
    const Glyph& g = rAtlas.Get(FontId::Icons, rCodepoint);
    if (!g.valid || g.empty) return;
    const engine::Vec2 ink = g.inkMax - g.inkMin;
    if (ink.x <= 0 || ink.y <= 0) return;
    const float boxW = glm::length(rHalfX) * 2, boxH = glm::length(rHalfY) * 2;
    if (boxW <= 0 || boxH <= 0) return;
    // One em in the box's units so that the ink fits, centred.
    const float em = std::min(boxW / ink.x, boxH / ink.y);
    // Unit directions times em. A 2 by 1 box with ink 0.5 by 1 gives min(4, 1) = 1, so the height
    // decides.
    const engine::Vec3 right = rHalfX / (boxW * 0.5f) * em, up = rHalfY / (boxH * 0.5f) * em;
    const engine::Vec2 inkMid = (g.inkMin + g.inkMax) * 0.5f;
    // Steps back from the centre so that the ink's middle, not the baseline's start, lands on it.
    const engine::Vec3 origin = rCenter - right * inkMid.x - up * inkMid.y;
    rOut.push_back(GlyphQuad(g, {0, 0}, origin, right, up, rStyle));
}

}  // namespace platform
