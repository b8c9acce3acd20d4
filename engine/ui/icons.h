#pragma once
/// Icon glyphs by name, as code points of the icon font (FontAwesome 4, see IconFontPath()).
/// Used by Image (shape Icon), sprites and particles; the renderer draws the code point.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The code point of an icon name ("coins", "gear", "cart", "play", "lock", "user", "star",
/// ...), or 0 for a name it does not know.
char32_t IconCodepoint(std::string_view rName);
/// Every known name, sorted.
std::vector<std::string> IconNames();

}  // namespace engine
