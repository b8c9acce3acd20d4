// The glyph cache file: what is written comes back, and a file made from other fonts, in
// another format, cut short or damaged is not used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/glyph_cache.h"

namespace {

namespace fs = std::filesystem;

class GlyphCacheTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running side by side apart, and
    // removing the folder first clears what an earlier process with the same id left. The font is
    // plain text, since the tests build their glyphs by hand.
    GlyphCacheTest() {
        dir = fs::temp_directory_path() / ("innkeep_glyph_cache_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        font = (dir / "font.ttf").string();
        std::ofstream(font) << "pretend font";
    }
    ~GlyphCacheTest() override { fs::remove_all(dir); }
    // Each call makes a new cache over the same path, so a glyph added to one can reach the next
    // only through the file.
    platform::GlyphCache Cache() const { return platform::GlyphCache(dir / "glyphs.bin", {font}, {48, 8}); }
    // A glyph with every field set away from zero where it can be; its 3 by 2 size matches the six
    // one-byte pixels.
    static platform::CachedGlyph A() {
        platform::CachedGlyph g;
        g.valid = true;
        g.empty = false;
        g.advance = 0.6f;
        g.quadMin = {-0.1f, -0.2f};
        g.quadMax = {0.7f, 0.9f};
        g.inkMin = {0.05f, 0};
        g.inkMax = {0.55f, 0.7f};
        g.width = 3;
        g.height = 2;
        g.pixels = {1, 2, 3, 4, 5, 6};
        return g;
    }
    fs::path dir;
    std::string font;
};

TEST_F(GlyphCacheTest, GlyphsWrittenComeBackWhole) {
    {
        auto cache = Cache();
        EXPECT_FALSE(cache.Load());  // no file yet
        cache.Add(65, A());
        // Its empty flag is left at the default, which the check after loading expects to be true,
        // and it carries no pixels.
        platform::CachedGlyph space;
        space.valid = true;
        space.advance = 0.25f;
        cache.Add(32, space);
        ASSERT_TRUE(cache.SaveIfChanged());
    }
    auto cache = Cache();
    ASSERT_TRUE(cache.Load());
    EXPECT_EQ(cache.Size(), 2u);
    const platform::CachedGlyph* a = cache.Find(65);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->valid);
    EXPECT_FALSE(a->empty);
    // The floats are compared exactly, so writing and reading may not round them.
    EXPECT_EQ(a->advance, 0.6f);
    EXPECT_EQ(a->quadMax, engine::Vec2(0.7f, 0.9f));
    EXPECT_EQ(a->inkMax, engine::Vec2(0.55f, 0.7f));
    EXPECT_EQ(a->pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_NE(cache.Find(32), nullptr);
    EXPECT_TRUE(cache.Find(32)->empty);
    EXPECT_EQ(cache.Find(66), nullptr);
    EXPECT_FALSE(fs::exists(dir / "glyphs.bin.new"));
}

TEST_F(GlyphCacheTest, AFileThatDoesNotFitIsNotUsed) {
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& rFile, const std::string& rFont);
    };
    const Case cases[] = {
        {"the font changed", [](const fs::path&, const std::string& f) { std::ofstream(f) << "another, longer font"; }},
        {"cut short", [](const fs::path& p, const std::string&) { fs::resize_file(p, fs::file_size(p) - 4); }},
        {"not a cache", [](const fs::path& p, const std::string&) { std::ofstream(p) << "hello"; }},
        {"a glyph of absurd size",
         [](const fs::path& p, const std::string&) {
             // The width of the one glyph sits 8 bytes before its 6 pixels at the end.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(fs::file_size(p)) - 6 - 8);
             // The width of 3 becomes 1,073,741,824. Times the height of 2 that is 2^31, one more
             // than a signed 32-bit int can hold, so a size check must not overflow either.
             const int32_t huge = 1 << 30;
             f.write(reinterpret_cast<const char*>(&huge), sizeof huge);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves other text in the font, so it is restored before the cache is
        // built; otherwise the later cases would not start from the same font.
        std::ofstream(font) << "pretend font";
        fs::remove(dir / "glyphs.bin");
        {
            auto cache = Cache();
            cache.Add(65, A());
            ASSERT_TRUE(cache.SaveIfChanged());
        }
        c.spoil(dir / "glyphs.bin", font);
        auto cache = Cache();
        EXPECT_FALSE(cache.Load());
        // A refused file must leave nothing behind, not even a glyph read before the fault was
        // met.
        EXPECT_EQ(cache.Find(65), nullptr);
    }
    // Another field format is another cache.
    fs::remove(dir / "glyphs.bin");
    {
        auto cache = Cache();
        cache.Add(65, A());
        ASSERT_TRUE(cache.SaveIfChanged());
    }
    // Same file and same font: only the first format number differs, 64 against 48.
    platform::GlyphCache other(dir / "glyphs.bin", {font}, {64, 8});
    EXPECT_FALSE(other.Load());
}

}  // namespace
