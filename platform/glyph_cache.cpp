/*
 * Holds glyph fields in a map and copies that map to and from a binary file. Load takes the file
 * only if its magic and header equal what Header works out now from the format numbers and font
 * files; otherwise the map stays empty. Find and Add work on memory alone, and Add sets the flag
 * without which SaveIfChanged writes nothing. The file has no field tags, so Load and
 * SaveIfChanged must agree exactly on the order and width of the fields.
 */
#include "platform/glyph_cache.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A change to the record layout needs a new magic: the header covers only fonts and format, so an
// old file would otherwise be misread.
constexpr char kMagic[8] = {'I', 'K', 'G', 'L', 'Y', 'P', 'H', '1'};
/// No glyph of a 48-pixel em with its ramp comes near this.
constexpr int kMaxSide = 1024;

// Copies raw bytes in the machine's own order, so T must be trivially copyable; callers cast
// counts and sizes to fixed widths first.
template <class T>
void Put(std::ostream& rOut, const T& rValue) {
    rOut.write(reinterpret_cast<const char*>(&rValue), sizeof rValue);
}
template <class T>
bool Take(std::istream& rIn, T& rValue) {
    return static_cast<bool>(rIn.read(reinterpret_cast<char*>(&rValue), sizeof rValue));
}

}  // namespace

GlyphCache::GlyphCache(fs::path rPath, std::vector<std::string> rFonts, std::vector<int> rFormat)
    : mPath(std::move(rPath)), mFonts(std::move(rFonts)), mFormat(std::move(rFormat)) {}

// Format numbers first, then two per font: two numbers and three fonts give 2 + 3 * 2 = 8 fields.
// A missing font gives -1, -1, which still matches as long as it stays missing.
std::vector<int64_t> GlyphCache::Header() const {
    std::vector<int64_t> h(mFormat.begin(), mFormat.end());
    for (const std::string& font : mFonts) {
        std::error_code ec;
        const auto size = fs::file_size(font, ec);
        const auto time = fs::last_write_time(font, ec);
        h.push_back(ec ? -1 : static_cast<int64_t>(size));
        h.push_back(ec ? -1 : static_cast<int64_t>(time.time_since_epoch().count()));
    }
    return h;
}

bool GlyphCache::Load() {
    mGlyphs.clear();
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return false;
    char magic[8];
    const std::vector<int64_t> expected = Header();
    uint32_t fields = 0;
    if (!in.read(magic, sizeof magic) || !std::equal(magic, magic + 8, kMagic) || !Take(in, fields) ||
        fields != expected.size())
        return false;
    for (int64_t want : expected) {
        int64_t got = 0;
        if (!Take(in, got) || got != want) return false;  // other fonts or another format: made anew
    }
    uint32_t count = 0;
    if (!Take(in, count)) return false;
    // Filled apart from mGlyphs, so a failure halfway leaves the cache empty instead of partly
    // loaded.
    std::unordered_map<uint64_t, CachedGlyph> glyphs;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t key = 0;
        CachedGlyph g;
        uint8_t flags = 0;
        int32_t w = 0, h = 0;
        if (!Take(in, key) || !Take(in, flags) || !Take(in, g.advance) || !Take(in, g.quadMin) ||
            !Take(in, g.quadMax) || !Take(in, g.inkMin) || !Take(in, g.inkMax) || !Take(in, w) || !Take(in, h) ||
            w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) {
            engine::log::Warn("The glyph cache {} is damaged; the glyphs are drawn again", mPath.string());
            return false;
        }
        // Bit 0 is valid and bit 1 is empty, so a drawable glyph is 1 and a space is 3.
        g.valid = flags & 1;
        g.empty = flags & 2;
        g.width = w;
        g.height = h;
        // The sides were checked above, so a damaged record can ask for at most 1024 * 1024 bytes.
        g.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (!g.pixels.empty() && !in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()))) {
            engine::log::Warn("The glyph cache {} is cut short; the glyphs are drawn again", mPath.string());
            return false;
        }
        glyphs.emplace(key, std::move(g));
    }
    mGlyphs = std::move(glyphs);
    mChanged = false;
    return true;
}

bool GlyphCache::SaveIfChanged() {
    if (!mChanged) return true;
    std::error_code ec;
    if (mPath.has_parent_path()) fs::create_directories(mPath.parent_path(), ec);
    // Placed beside the target, so the rename stays within one directory.
    const fs::path temp = mPath.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(kMagic, sizeof kMagic);
        const std::vector<int64_t> header = Header();
        Put(out, static_cast<uint32_t>(header.size()));
        for (int64_t v : header) Put(out, v);
        Put(out, static_cast<uint32_t>(mGlyphs.size()));
        for (const auto& [key, g] : mGlyphs) {
            Put(out, key);
            Put(out, static_cast<uint8_t>((g.valid ? 1 : 0) | (g.empty ? 2 : 0)));
            Put(out, g.advance);
            Put(out, g.quadMin);
            Put(out, g.quadMax);
            Put(out, g.inkMin);
            Put(out, g.inkMax);
            Put(out, static_cast<int32_t>(g.width));
            Put(out, static_cast<int32_t>(g.height));
            out.write(reinterpret_cast<const char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
        }
        // Flushing brings out write errors, such as a full disk, before the old file is replaced.
        if (!out.flush()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, mPath, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    mChanged = false;
    return true;
}

// The pointer survives later Adds of other keys, but not a Load, which clears the map.
const CachedGlyph* GlyphCache::Find(uint64_t rKey) const {
    auto it = mGlyphs.find(rKey);
    return it == mGlyphs.end() ? nullptr : &it->second;
}

void GlyphCache::Add(uint64_t rKey, CachedGlyph rGlyph) {
    mGlyphs[rKey] = std::move(rGlyph);
    mChanged = true;
}

}  // namespace platform
