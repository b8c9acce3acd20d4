// Text measured with the UI font's metrics, its layout in a rectangle, UTF-8 and the icon font.
#include "ui_test_support.h"

namespace {

using engine::Vec2;

// Checks text from font file to draw list: measuring strings, decoding UTF-8, placing lines in a
// rectangle and scaling them with the canvas. Font metrics are fractions of the font size, so the
// tests multiply them by the size to get distances. Expected positions are derived from the
// measured metrics and widths, not written as fixed numbers, and so do not depend on the exact
// shapes in the font.
class UiTextTest : public UiTest {};

TEST_F(UiTextTest, TheFontFilesAreFoundAndMeasuredWithRealMetrics) {
    // The checks on the loaded font mean nothing without a file, so the test stops here if none is
    // found.
    ASSERT_FALSE(engine::UiFontPath(true).empty());
    EXPECT_NE(engine::UiFontPath(true).find("Comfortaa"), std::string::npos);
    ASSERT_TRUE(engine::UiFont(true).Loaded());
    // Proportional glyphs: a fixed advance a character would make these equal.
    EXPECT_LT(engine::MeasureText("iiii", 40).x, engine::MeasureText("WWWW", 40).x * 0.6f);
    const auto& m = engine::UiFont().Metrics();
    EXPECT_GT(m.ascender, 0);
    // The descender is signed and lies below the baseline, so subtracting it adds the depth to the
    // ascender.
    EXPECT_LT(m.descender, 0);
    EXPECT_GE(m.lineHeight, m.ascender - m.descender);
}

TEST_F(UiTextTest, MeasurementGrowsWithLengthSizeAndLines) {
    const Vec2 one = engine::MeasureText("Coins", 40);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(one.y, 0);
    EXPECT_GT(engine::MeasureText("Coins 1200", 40).x, one.x);
    const Vec2 twice = engine::MeasureText("Coins", 80);
    EXPECT_NEAR(twice.x, one.x * 2, 1e-3f);
    EXPECT_NEAR(twice.y, one.y * 2, 1e-3f);
    // The height counts lines and the width is that of the widest one, here the second.
    const Vec2 lines = engine::MeasureText("Coins\nLevel 12", 40);
    EXPECT_NEAR(lines.y, one.y * 2, 1e-3f);
    EXPECT_NEAR(lines.x, engine::MeasureText("Level 12", 40).x, 1e-3f);
    // An empty string has no height either, not that of one blank line.
    EXPECT_EQ(engine::MeasureText("", 40), Vec2(0, 0));
    EXPECT_NE(engine::MeasureText("Coins", 40, true).x, engine::MeasureText("Coins", 40, false).x);
}

// A face that failed to load must still give usable widths. Four different letters measure twice
// as much as two, as they do when each character has the same advance.
TEST_F(UiTextTest, AMissingFontFallsBackToFixedProportions) {
    engine::FontFace face("/no/such/font.ttf");
    EXPECT_FALSE(face.Loaded());
    EXPECT_GT(face.LineWidth(U"abc", 20), 0);
    EXPECT_NEAR(face.LineWidth(U"abcd", 20), 2 * face.LineWidth(U"ab", 20), 1e-4f);
}

TEST_F(UiTextTest, Utf8DecodesAndBadBytesBecomeReplacementCharacters) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // Covers sequences of one to four bytes. A bad byte becomes one U+FFFD and decoding goes on
    // with the next, so "b" survives; a sequence cut short gives one for each of its two bytes.
    // The literal is split before "b" because the hex escape would otherwise take it in as a
    // digit.
    const Case cases[] = {
        {"Spa", U"Spa"},
        {"caf\xC3\xA9 \xE2\x82\xAC", U"caf\u00E9 \u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
    };
    for (auto& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(UiTextTest, LinesArePlacedByTheAlignment) {
    const engine::Rect r{{100, 200}, {600, 400}};
    const float size = 40;
    const auto& m = engine::UiFont().Metrics();
    struct Case {
        engine::TextAnchor anchor;
        float fx;  // where the line's width sits between the left and right edges
    };
    for (auto [anchor, fx] :
         {Case{engine::TextAnchor::UpperLeft, 0}, Case{engine::TextAnchor::MiddleCenter, 0.5f},
          Case{engine::TextAnchor::LowerRight, 1}}) {
        auto lines = engine::LayoutText("Hotel\nSpa", size, true, r, anchor);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].text, "Spa");
        // Each line is aligned by its own width: the free space, 500 minus that width, goes to its
        // left in the share fx.
        for (auto& l : lines) EXPECT_NEAR(l.baselineStart.x, r.min.x + (r.Width() - l.width) * fx, 1e-3f);
        // Positive because y grows upwards and the first line is the higher one.
        EXPECT_NEAR(lines[0].baselineStart.y - lines[1].baselineStart.y, m.lineHeight * size, 1e-3f);
        // The glyphs stay inside the rectangle.
        EXPECT_LE(lines[0].baselineStart.y + m.ascender * size, r.max.y + 1e-3f);
        EXPECT_GE(lines[1].baselineStart.y + m.descender * size, r.min.y - 1e-3f);
    }
    auto top = engine::LayoutText("A", size, true, r, engine::TextAnchor::UpperLeft);
    auto bottom = engine::LayoutText("A", size, true, r, engine::TextAnchor::LowerLeft);
    // A single line moves from top to bottom by the height it leaves free, 200 minus one line
    // height.
    EXPECT_NEAR(top[0].baselineStart.y - bottom[0].baselineStart.y, r.Height() - m.lineHeight * size, 1e-3f);
}

TEST_F(UiTextTest, TextOnACanvasUsesTheScreenScale) {
    BuildCanvas(R"([{"name": "Money", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
                     {"type": "Text", "text": "1200", "fontSize": 60, "alignment": "MiddleRight"}]}])",
                {540, 960});
    auto* text = World().FindPath("Canvas/Money")->GetComponent<engine::Text>();
    EXPECT_FALSE(text->raycastTarget);
    // At 540 × 960 the canvas scale is 0.5, so a size of 60 becomes 30 pixels.
    EXPECT_NEAR(text->ScreenFontSize(), 30, 1e-4f);
    auto lines = text->ScreenLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].baselineStart.x + lines[0].width, text->ScreenRect().max.x, 1e-3f);
    // PreferredSize is in canvas units and the screen lines are in pixels, hence the factor of
    // 0.5.
    EXPECT_NEAR(lines[0].width, text->PreferredSize().x * 0.5f, 1e-3f);
    auto list = engine::CollectUiDrawList(World());
    // The canvas node itself must add no entry, so the only one is the text.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0].pixelsPerUnit.y * text->fontSize, text->ScreenFontSize(), 1e-4f);
}

TEST_F(UiTextTest, EveryIconNameHasAGlyphInTheIconFont) {
    ASSERT_FALSE(engine::IconFontPath().empty());
    engine::FontFace icons(engine::IconFontPath());
    ASSERT_TRUE(icons.Loaded());
    for (const char* name : {"coins", "gear", "cart", "play", "lock", "user", "star"})
        EXPECT_NE(engine::IconCodepoint(name), 0u) << name;
    // Goes through the whole name table, so a name added without a glyph in the font fails here.
    for (auto& name : engine::IconNames()) EXPECT_TRUE(icons.HasGlyph(engine::IconCodepoint(name))) << name;
    // Zero is the answer for an unknown name, which is why the names above are compared with it.
    EXPECT_EQ(engine::IconCodepoint("no-such-icon"), 0u);
}

}  // namespace
