#pragma once
/// GlyphCache: the glyph atlas's distance fields kept on disk between runs, so that a start
/// copies its glyphs instead of rasterising them again (FreeType's distance fields are the
/// dearest part of the first frame). The file names the fonts it was made from (size and
/// modification time of each) and the field's size and spread: any change, or a damaged or
/// foreign file, and it is not used (and is written anew). Written to a temporary file and
/// renamed over the old one, so a crash never leaves half a cache.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace platform {

struct Glyph;

struct CachedGlyph {
    bool valid = false, empty = true;
    float advance = 0;
    engine::Vec2 quadMin{0, 0}, quadMax{0, 0}, inkMin{0, 0}, inkMax{0, 0};
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width × height, row 0 at the top
};

class GlyphCache {
public:
    /// rFonts: the font files whose glyphs it holds; rFormat: the field's size and spread.
    GlyphCache(std::filesystem::path rPath, std::vector<std::string> rFonts, std::vector<int> rFormat);

    /// Reads the file; false (and an empty cache) when it is absent or does not fit.
    bool Load();
    /// Writes the file when glyphs were added since it was read; false when it cannot.
    bool SaveIfChanged();

    const CachedGlyph* Find(uint64_t rKey) const;
    void Add(uint64_t rKey, CachedGlyph rGlyph);
    size_t Size() const { return mGlyphs.size(); }

private:
    std::vector<int64_t> Header() const;

    std::filesystem::path mPath;
    std::vector<std::string> mFonts;
    std::vector<int> mFormat;
    std::unordered_map<uint64_t, CachedGlyph> mGlyphs;
    bool mChanged = false;
};

}  // namespace platform
