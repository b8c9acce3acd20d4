/*
 * Looks icon names up in a fixed table of name and code point pairs. Both functions scan that
 * table from the start, so its entries need no particular order, and a glyph may appear under
 * several names.
 */
#include "engine/ui/icons.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// FontAwesome 4 code points under the names the game uses (several names for some glyphs).
constexpr std::pair<std::string_view, char32_t> kIcons[] = {
    {"angry", 0xF119},      {"arrow-left", 0xF060}, {"arrow-right", 0xF061},  {"bath", 0xF2CD},
    {"bed", 0xF236},        {"bell", 0xF0F3},       {"bolt", 0xF0E7},         {"building", 0xF1AD},
    {"cart", 0xF07A},       {"check", 0xF00C},      {"chevron-left", 0xF053}, {"chevron-right", 0xF054},
    {"circle", 0xF111},     {"clock", 0xF017},      {"close", 0xF00D},        {"coffee", 0xF0F4},
    {"cog", 0xF013},        {"coins", 0xF1C0},      {"diamond", 0xF219},      {"dollar", 0xF155},
    {"flag", 0xF024},       {"food", 0xF0F5},       {"gear", 0xF013},         {"gift", 0xF06B},
    {"hand", 0xF25A},       {"heart", 0xF004},      {"home", 0xF015},         {"info", 0xF129},
    {"key", 0xF084},        {"leaf", 0xF06C},       {"lock", 0xF023},         {"magic", 0xF0D0},
    {"map-marker", 0xF041}, {"minus", 0xF068},      {"mobile", 0xF10B},       {"money", 0xF0D6},
    {"music", 0xF001},      {"pause", 0xF04C},      {"play", 0xF04B},         {"plus", 0xF067},
    {"question", 0xF128},   {"refresh", 0xF021},    {"shield", 0xF132},       {"shower", 0xF2CC},
    {"smile", 0xF118},      {"sound", 0xF028},      {"sound-off", 0xF026},    {"star", 0xF005},
    {"star-o", 0xF006},     {"tachometer", 0xF0E4}, {"thumbs-up", 0xF164},    {"tint", 0xF043},
    {"toilet", 0xF2CD},     {"trophy", 0xF091},     {"undo", 0xF0E2},         {"unlock", 0xF09C},
    {"user", 0xF007},       {"user-plus", 0xF234},  {"users", 0xF0C0},        {"vibrate", 0xF10B},
    {"zzz", 0xF186},
};

}  // namespace

// The match is exact and case-sensitive. Aliases resolve to the same glyph: "cog" and "gear" both
// give 0xF013. No entry has the value 0, so it is free to mean an unknown name. Names have to stay
// unique, because the first match wins and a second entry of the same name would be unreachable.
char32_t IconCodepoint(std::string_view rName) {
    for (auto& [name, cp] : kIcons)
        if (name == rName) return cp;
    return 0;
}

// Aliases are listed separately, so "bath" and "toilet" both appear although they share a glyph.
// The names are copied into strings the caller owns, and sorting them leaves the table as it is.
std::vector<std::string> IconNames() {
    std::vector<std::string> out;
    for (auto& [name, cp] : kIcons) out.emplace_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
