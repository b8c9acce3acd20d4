#pragma once
/// GlyphAtlas: glyphs of the UI font and the icon font, rasterised by FreeType as signed
/// distance fields into one texture, on first use. A distance field draws crisp at any size
/// and gives outlines for free (see the quad shader). Metrics are in em (fractions of the
/// font size), y up from the baseline. With UseCache the fields come from a file kept between
/// runs (glyph_cache.h) and the new ones go into it when the atlas goes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl.h"

#include "engine/core/math.h"

namespace platform {

class GlyphCache;
struct CachedGlyph;

enum class FontId { Bold = 0, Regular = 1, Icons = 2 };

struct Glyph {
    bool valid = false;                         // the font has it
    bool empty = true;                          // nothing to draw (a space)
    float advance = 0;                          // em
    engine::Vec2 quadMin{0, 0}, quadMax{0, 0};  // the field's box around the pen, em (padding included)
    engine::Vec2 inkMin{0, 0}, inkMax{0, 0};    // the outline's own box, em
    engine::Vec4 uv{0, 0, 0, 0};                // u0, vBottom, u1, vTop
};

class GlyphAtlas {
public:
    /// Opens the font files (bold, regular, icons; an empty or missing path leaves that font
    /// without glyphs). Needs a current GL context.
    GlyphAtlas(const std::string& rBoldPath, const std::string& rRegularPath, const std::string& rIconPath);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Takes glyphs from the cache file at rPath (read now) and keeps new ones there.
    void UseCache(const std::filesystem::path& rPath);
    /// Writes the cache file now when glyphs were added to it.
    void KeepCache();
    /// The glyph of a code point, rasterised now (or copied from the cache) if it is new.
    const Glyph& Get(FontId rFont, char32_t rCodepoint);
    bool HasFont(FontId rFont) const { return mFaces[static_cast<int>(rFont)] != nullptr; }
    /// Sends the glyphs added since the last call to the texture; call before drawing.
    void Upload();
    GLuint Texture() const { return mTexture; }
    /// Half the width of the distance field's ramp, in em (how thick an outline can be).
    float SpreadEm() const { return float(kSpread) / float(kPixelSize); }
    /// Vertical metrics of a font, em.
    float Ascender(FontId rFont) const { return mAscender[static_cast<int>(rFont)]; }
    float LineHeight(FontId rFont) const { return mLineHeight[static_cast<int>(rFont)]; }

    static constexpr int kPixelSize = 48;  // the em, in atlas pixels
    static constexpr int kSpread = 8;      // distance field ramp, atlas pixels each side
    static constexpr int kSize = 2048;     // atlas width and height

private:
    CachedGlyph Rasterise(FontId rFont, char32_t rCodepoint);
    /// Puts a glyph's field into the atlas.
    Glyph Place(const CachedGlyph& rGlyph, char32_t rCodepoint);
    bool Reserve(int rWidth, int rHeight, int& rX, int& rY);

    void* mLibrary = nullptr;  // FT_Library
    void* mFaces[3] = {nullptr, nullptr, nullptr};
    float mAscender[3] = {0.8f, 0.8f, 0.8f};
    float mLineHeight[3] = {1.2f, 1.2f, 1.2f};
    std::unordered_map<uint64_t, Glyph> mGlyphs;
    std::vector<uint8_t> mPixels;  // the atlas on the CPU, row 0 at the top
    int mShelfX = 1, mShelfY = 1, mShelfHeight = 0;
    int mDirtyMin = kSize, mDirtyMax = -1;  // rows to upload
    GLuint mTexture = 0;
    std::vector<std::string> mPaths;
    std::unique_ptr<GlyphCache> mCache;
};

}  // namespace platform
