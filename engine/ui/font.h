#pragma once
/// The UI font, measured with its real metrics through FreeType (headless too), and where
/// the font files are, so that the renderer draws with the same faces.
///
/// Fonts: Comfortaa (bold and regular) from fonts-comfortaa, the icon font FontAwesome from
/// fonts-font-awesome. When a file is missing the next candidate is used (DejaVu Sans), and
/// when none exists measurement falls back to fixed proportions (0.55 em a character).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_types.h"

namespace engine {

/// Vertical metrics of a face, as fractions of the font size (the pixel size of the em).
struct FontMetrics {
    float ascender = 0.8f;    // baseline to the top of tall glyphs (positive)
    float descender = -0.2f;  // baseline to the bottom of descenders (negative)
    float lineHeight = 1.2f;  // baseline to baseline
};

/// One face, measured at a reference size and scaled linearly. Main thread only.
class FontFace {
public:
    /// Opens rPath; an empty or unreadable path gives a face with fallback proportions.
    explicit FontFace(const std::string& rPath);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Loaded() const { return mFace != nullptr; }
    const std::string& Path() const { return mPath; }
    const FontMetrics& Metrics() const { return mMetrics; }
    /// Horizontal advance of a code point, as a fraction of the font size.
    float Advance(char32_t rCodepoint);
    /// Kerning between two code points, as a fraction of the font size.
    float Kerning(char32_t rLeft, char32_t rRight);
    bool HasGlyph(char32_t rCodepoint) const;
    /// Width of one line (no "\n" in it) at rFontSize.
    float LineWidth(std::u32string_view rLine, float rFontSize);

private:
    std::string mPath;
    void* mFace = nullptr;  // FT_Face, kept out of this header
    FontMetrics mMetrics;
    std::unordered_map<char32_t, float> mAdvances;
};

/// The first existing file of the UI font (bold or regular); "" when there is none.
const std::string& UiFontPath(bool rBold = true);
/// The icon font file (FontAwesome); "" when there is none.
const std::string& IconFontPath();
/// The shared UI face (opened on first use).
FontFace& UiFont(bool rBold = true);

/// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view rText);

/// Width and height of text at rFontSize, in the same units as rFontSize: the widest line by
/// the height of all lines (line height × lines). Empty text measures zero.
Vec2 MeasureText(std::string_view rText, float rFontSize, bool rBold = true);

/// One line of laid-out text: where its baseline starts, in the units of the rectangle given.
struct TextLine {
    std::string text;
    Vec2 baselineStart{0, 0};
    float width = 0;
};
/// Breaks rText at "\n" and places the lines inside rRect (y up) by rAlignment.
std::vector<TextLine> LayoutText(std::string_view rText, float rFontSize, bool rBold, const Rect& rRect,
                                 TextAnchor rAlignment);

}  // namespace engine
