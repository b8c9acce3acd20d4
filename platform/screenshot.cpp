/*
 * Checks the pixel buffer's size before stb_image_write encodes it.
 */
#include "platform/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform {

bool SavePng(const std::string& rPath, glm::ivec2 rSize, const std::vector<uint8_t>& rPixels) {
    // The cast widens the product to size_t before it can overflow an int; extra bytes pass and
    // are ignored.
    if (rSize.x <= 0 || rSize.y <= 0 || rPixels.size() < static_cast<size_t>(rSize.x) * rSize.y * 4)
        return false;
    return stbi_write_png(rPath.c_str(), rSize.x, rSize.y, 4, rPixels.data(), rSize.x * 4) != 0;
}

}  // namespace platform
