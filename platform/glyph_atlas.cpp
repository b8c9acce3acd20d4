/*
 * Turns characters into distance-field glyphs packed into one texture. Get looks among the glyphs
 * already placed, then in the optional cache, and otherwise has Rasterise make the glyph with
 * FreeType; Place copies the pixels into mPixels and works out the texture coordinates. New glyphs
 * reach the texture in Upload, which therefore has to run after the Get calls and before they are
 * drawn. Glyph measures are fractions of the font size, with y pointing up from the baseline.
 */
#include "platform/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "platform/glyph_cache.h"
#include "platform/platform_error.h"

namespace platform {

GlyphAtlas::GlyphAtlas(const std::string& rBoldPath, const std::string& rRegularPath,
                       const std::string& rIconPath)
    : mPixels(static_cast<size_t>(kSize) * kSize, 0), mPaths{rBoldPath, rRegularPath, rIconPath} {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw PlatformError("FreeType could not start");
    mLibrary = lib;
    FT_Int spread = kSpread;
    // FreeType has separate distance-field renderers for outlines and for bitmaps; both get the
    // same spread.
    FT_Property_Set(lib, "sdf", "spread", &spread);
    FT_Property_Set(lib, "bsdf", "spread", &spread);
    const std::string* paths[3] = {&rBoldPath, &rRegularPath, &rIconPath};
    for (int i = 0; i < 3; ++i) {
        if (paths[i]->empty()) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(lib, paths[i]->c_str(), 0, &face) != 0) {
            engine::log::Warn("No font at {}: its text will not show", *paths[i]);
            continue;
        }
        FT_Set_Pixel_Sizes(face, 0, kPixelSize);
        mFaces[i] = face;
        const float em = static_cast<float>(face->units_per_EM);
        mAscender[i] = static_cast<float>(face->ascender) / em;
        mLineHeight[i] = static_cast<float>(face->height) / em;
    }

    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, mPixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The top-left texel stays 0: quads without a glyph sample "outside" there.
}

GlyphAtlas::~GlyphAtlas() {
    KeepCache();
    if (mTexture) glDeleteTextures(1, &mTexture);
    // Faces go before the library, because FT_Done_FreeType destroys the faces it still owns and
    // their pointers would then be stale.
    for (void* f : mFaces)
        if (f) FT_Done_Face(static_cast<FT_Face>(f));
    if (mLibrary) FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

// Call this before the first Get: glyphs already placed are found in mGlyphs and are not added to
// the cache afterwards.
void GlyphAtlas::UseCache(const std::filesystem::path& rPath) {
    mCache = std::make_unique<GlyphCache>(rPath, mPaths, std::vector<int>{kPixelSize, kSpread, 1});
    mCache->Load();
}

void GlyphAtlas::KeepCache() {
    if (mCache && !mCache->SaveIfChanged()) engine::log::Warn("Could not keep the glyphs for the next start");
}

const Glyph& GlyphAtlas::Get(FontId rFont, char32_t rCodepoint) {
    // The font fills the upper 32 bits and the codepoint the lower: font value 1 with U+0041 gives
    // 0x100000041.
    const uint64_t key = (static_cast<uint64_t>(rFont) << 32) | rCodepoint;
    auto it = mGlyphs.find(key);
    if (it != mGlyphs.end()) return it->second;
    if (const CachedGlyph* cached = mCache ? mCache->Find(key) : nullptr)
        return mGlyphs.emplace(key, Place(*cached, rCodepoint)).first->second;
    CachedGlyph fresh = Rasterise(rFont, rCodepoint);
    // Placed before the cache takes it, since Add is given the pixels by move. Glyphs that failed
    // are stored as well, so a missing character is not rasterised again on each call.
    Glyph placed = Place(fresh, rCodepoint);
    if (mCache) mCache->Add(key, std::move(fresh));
    return mGlyphs.emplace(key, placed).first->second;
}

// Fills the atlas in rows from left to right, with one free pixel between neighbours so that
// linear filtering does not blend them. At mShelfX 1, a glyph 20 wide covers columns 1 to 20 and
// the next starts at 22. A glyph that does not fit the row opens a new one below the tallest glyph
// so far. False means there is no room, or the glyph is wider than the atlas allows.
bool GlyphAtlas::Reserve(int rWidth, int rHeight, int& rX, int& rY) {
    if (mShelfX + rWidth + 1 > kSize) {
        mShelfX = 1;
        mShelfY += mShelfHeight + 1;
        mShelfHeight = 0;
    }
    if (mShelfY + rHeight + 1 > kSize || rWidth + 2 > kSize) return false;
    rX = mShelfX;
    rY = mShelfY;
    mShelfX += rWidth + 1;
    mShelfHeight = std::max(mShelfHeight, rHeight);
    return true;
}

CachedGlyph GlyphAtlas::Rasterise(FontId rFont, char32_t rCodepoint) {
    CachedGlyph g;
    FT_Face face = static_cast<FT_Face>(mFaces[static_cast<int>(rFont)]);
    if (!face) return g;
    const FT_UInt index = FT_Get_Char_Index(face, rCodepoint);
    // Index 0 is the font's missing-glyph entry; returning here leaves the glyph not valid.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const float px = static_cast<float>(kPixelSize);
    // Set before the exits below, so a space counts as valid and keeps its advance though it has
    // no pixels.
    g.valid = true;
    // FreeType measures in 64ths of a pixel: an advance of 1536 is 24 pixels, which is then
    // divided by kPixelSize.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f / px;
    const FT_Glyph_Metrics& m = slot->metrics;
    g.inkMin = {static_cast<float>(m.horiBearingX) / 64.0f / px,
                static_cast<float>(m.horiBearingY - m.height) / 64.0f / px};
    g.inkMax = g.inkMin + engine::Vec2(m.width, m.height) / 64.0f / px;
    if (m.width == 0 || m.height == 0) return g;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return g;

    const FT_Bitmap& bmp = slot->bitmap;
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    if (w == 0 || h == 0) return g;
    g.width = w;
    g.height = h;
    g.pixels.resize(static_cast<size_t>(w) * h);
    // Copied row by row because FreeType's pitch can differ from the width, while g.pixels is
    // packed tightly.
    for (int row = 0; row < h; ++row)
        std::memcpy(&g.pixels[static_cast<size_t>(row) * w], bmp.buffer + row * bmp.pitch, static_cast<size_t>(w));
    g.empty = false;
    // The quad follows the rendered bitmap, which the spread makes larger than the ink box.
    // bitmap_top is the height of the top row above the baseline, so subtracting h gives the
    // bottom edge.
    g.quadMin = {static_cast<float>(slot->bitmap_left) / px, static_cast<float>(slot->bitmap_top - h) / px};
    g.quadMax = g.quadMin + engine::Vec2(w, h) / px;
    return g;
}

Glyph GlyphAtlas::Place(const CachedGlyph& rGlyph, char32_t rCodepoint) {
    Glyph g;
    g.valid = rGlyph.valid;
    g.advance = rGlyph.advance;
    g.inkMin = rGlyph.inkMin;
    g.inkMax = rGlyph.inkMax;
    const int w = rGlyph.width, h = rGlyph.height;
    if (rGlyph.empty || w == 0 || h == 0) return g;
    int x = 0, y = 0;
    // When the atlas is full the glyph still returns its advance, so the text after it keeps its
    // position.
    if (!Reserve(w, h, x, y)) {
        engine::log::Warn("The glyph atlas is full; U+{:04X} will not show",
                          static_cast<unsigned>(rCodepoint));
        return g;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&mPixels[static_cast<size_t>(y + row) * kSize + x], &rGlyph.pixels[static_cast<size_t>(row) * w],
                    static_cast<size_t>(w));
    mDirtyMin = std::min(mDirtyMin, y);
    mDirtyMax = std::max(mDirtyMax, y + h - 1);
    g.empty = false;
    g.quadMin = rGlyph.quadMin;
    g.quadMax = rGlyph.quadMax;
    const float s = 1.0f / kSize;
    // Atlas rows run downwards while the quad's y runs up, so the lower-left corner takes row y +
    // h and the upper-right corner takes row y.
    g.uv = {x * s, (y + h) * s, (x + w) * s, y * s};
    return g;
}

void GlyphAtlas::Upload() {
    if (mDirtyMax < mDirtyMin) return;
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends whole rows from the first to the last changed one; being kSize wide, they lie in
    // mPixels without gaps.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mDirtyMin, kSize, mDirtyMax - mDirtyMin + 1, GL_RED,
                    GL_UNSIGNED_BYTE, &mPixels[static_cast<size_t>(mDirtyMin) * kSize]);
    // An empty range: the next Place replaces both ends, and until then Upload returns at once.
    mDirtyMin = kSize;
    mDirtyMax = -1;
}

}  // namespace platform
