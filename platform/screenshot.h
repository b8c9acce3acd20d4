#pragma once
/// Screenshots: RGBA pixels (top row first) to a PNG file, through stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace platform {

/// Writes rPixels (rSize.x × rSize.y RGBA, top row first) to rPath; false when it cannot.
bool SavePng(const std::string& rPath, glm::ivec2 rSize, const std::vector<uint8_t>& rPixels);

}  // namespace platform
