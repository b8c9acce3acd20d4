/*
 * Measures text and lays it out in lines, using unscaled FreeType metrics divided by the em size.
 * Text is decoded from UTF-8 to code points, split into lines, and measured by FontFace::LineWidth
 * from advances and kerning; the font size is multiplied in last. LayoutText then places the
 * baselines and encodes the lines back to UTF-8. Font paths and the shared faces are looked up
 * once and kept in function statics. Without a usable font file the same path runs on fallback
 * proportions.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace engine {

namespace {

// In ems: at font size 20 each character without a usable advance counts as 11 wide.
constexpr float kFallbackAdvance = 0.55f;

// A failed start is remembered as null and not retried, which leaves every FontFace on fallback
// proportions. The library is not shut down here, so the static faces can still be closed at exit.
FT_Library Library() {
    static FT_Library sLibrary = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return sLibrary;
}

// The order of rPaths is the priority. The error_code overload keeps a failed lookup from
// throwing; such a path counts as absent.
std::string FirstExisting(std::initializer_list<const char*> rPaths) {
    std::error_code ec;
    for (const char* p : rPaths)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return "";
}

FT_Face AsFace(void* rFace) {
    return static_cast<FT_Face>(rFace);
}

}  // namespace

// A face with units_per_EM of 0 is refused because every metric is divided by it. On failure
// mMetrics keeps its default values, so Metrics() can be used without asking Loaded().
FontFace::FontFace(const std::string& rPath) : mPath(rPath) {
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (rPath.empty() || !lib || FT_New_Face(lib, rPath.c_str(), 0, &face) != 0 || !face->units_per_EM) {
        mFace = nullptr;
        return;
    }
    mFace = face;
    float em = static_cast<float>(face->units_per_EM);
    mMetrics.ascender = face->ascender / em;
    mMetrics.descender = face->descender / em;
    // Lines are at least as far apart as the glyph box is tall: ascender 0.9, descender -0.3 and
    // height 1.1 give 1.2.
    mMetrics.lineHeight = std::max(face->height / em, mMetrics.ascender - mMetrics.descender);
}

FontFace::~FontFace() {
    if (mFace) FT_Done_Face(AsFace(mFace));
}

bool FontFace::HasGlyph(char32_t rCodepoint) const {
    // FreeType returns glyph index 0 for a character the font lacks.
    return mFace && FT_Get_Char_Index(AsFace(mFace), rCodepoint) != 0;
}

// Looks each code point up once and caches the result, including the fallback after a failed
// query. A character the font lacks is measured as glyph 0.
float FontFace::Advance(char32_t rCodepoint) {
    if (!mFace) return kFallbackAdvance;
    if (auto it = mAdvances.find(rCodepoint); it != mAdvances.end()) return it->second;
    FT_Face face = AsFace(mFace);
    FT_Fixed advance = 0;
    float value = kFallbackAdvance;
    // No pixel size is set on the face, so the advance is asked for in font units: 1024 in a face
    // of 2048 units per em gives 0.5.
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, rCodepoint), FT_LOAD_NO_SCALE, &advance) == 0)
        value = static_cast<float>(advance) / face->units_per_EM;
    mAdvances.emplace(rCodepoint, value);
    return value;
}

float FontFace::Kerning(char32_t rLeft, char32_t rRight) {
    if (!mFace || !FT_HAS_KERNING(AsFace(mFace))) return 0.0f;
    FT_Face face = AsFace(mFace);
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, rLeft), FT_Get_Char_Index(face, rRight),
                       FT_KERNING_UNSCALED, &k) != 0)
        return 0.0f;
    return static_cast<float>(k.x) / face->units_per_EM;
}

float FontFace::LineWidth(std::u32string_view rLine, float rFontSize) {
    float width = 0;
    for (size_t i = 0; i < rLine.size(); ++i) {
        width += Advance(rLine[i]);
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < rLine.size()) width += Kerning(rLine[i], rLine[i + 1]);
    }
    return width * rFontSize;
}

// Each weight falls back to the other weight of the same family before the next family, so a bold
// request can return a regular file. Both paths are resolved on the first call, and fonts
// installed later go unnoticed.
const std::string& UiFontPath(bool rBold) {
    static const std::string sBold = FirstExisting({
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    });
    static const std::string sRegular = FirstExisting({
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    });
    return rBold ? sBold : sRegular;
}

const std::string& IconFontPath() {
    static const std::string sPath = FirstExisting({
        "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
        "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf",
        "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
    });
    return sPath;
}

// The first call opens both weights, whichever is asked for. Callers share the faces and so their
// advance caches.
FontFace& UiFont(bool rBold) {
    static FontFace sBold(UiFontPath(true));
    static FontFace sRegular(UiFontPath(false));
    return rBold ? sBold : sRegular;
}

std::u32string DecodeUtf8(std::string_view rText) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(rText.size());
    size_t i = 0;
    while (i < rText.size()) {
        unsigned char c = static_cast<unsigned char>(rText[i]);
        // The top bits of the lead byte give the number of bytes that follow; a stray continuation
        // byte or one from 0xF8 up gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Keeps the payload bits of the lead byte. For E2 82 AC that is 2, and the loop below
        // makes it 0x82 and then 0x20AC.
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // Also rejects a sequence cut off by the end of the text, before its missing bytes are
        // read.
        bool ok = extra >= 0 && i + extra < rText.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(rText[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so a good character after a broken lead survives: E2 41 decodes
            // to U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// There is one line to begin with, so "a\n" gives two lines, the second empty. Carriage returns
// are dropped, which makes CRLF text split like LF text.
std::vector<std::u32string> SplitLines(std::string_view rText) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : DecodeUtf8(rText)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

std::string EncodeUtf8(std::u32string_view rText) {
    std::string out;
    for (char32_t c : rText) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

Vec2 MeasureText(std::string_view rText, float rFontSize, bool rBold) {
    // Needed because SplitLines returns one line even for empty text, which would measure a full
    // line height.
    if (rText.empty()) return {0, 0};
    FontFace& face = UiFont(rBold);
    auto lines = SplitLines(rText);
    float width = 0;
    for (auto& l : lines) width = std::max(width, face.LineWidth(l, rFontSize));
    return {width, face.Metrics().lineHeight * rFontSize * static_cast<float>(lines.size())};
}

std::vector<TextLine> LayoutText(std::string_view rText, float rFontSize, bool rBold, const Rect& rRect,
                                 TextAnchor rAlignment) {
    std::vector<TextLine> out;
    if (rText.empty()) return out;
    FontFace& face = UiFont(rBold);
    const FontMetrics& m = face.Metrics();
    auto lines = SplitLines(rText);
    float lineHeight = m.lineHeight * rFontSize;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    Vec2 f = AnchorFraction(rAlignment);
    // Top of the block: flush with the top (f.y 1), centred (0.5) or flush with the bottom (0).
    float top = rRect.min.y + blockHeight + (rRect.Height() - blockHeight) * f.y;
    // The glyph box (ascender to descender) sits in the middle of its line.
    float inset = (lineHeight - (m.ascender - m.descender) * rFontSize) * 0.5f + m.ascender * rFontSize;
    // y points up, so later lines lie lower. Two lines of height 20 centred in a rectangle from y
    // 0 to 100 have top 70, and their baselines are at 70 and 50, less inset.
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine line;
        line.text = EncodeUtf8(lines[i]);
        line.width = face.LineWidth(lines[i], rFontSize);
        // Each line is aligned by its own width. A line wider than the rectangle makes the
        // difference negative, so a centred one sticks out equally on both sides.
        line.baselineStart = {rRect.min.x + (rRect.Width() - line.width) * f.x,
                              top - lineHeight * static_cast<float>(i) - inset};
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace engine
