#include "platform/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <fstream>

namespace platform {

bool SavePng(const std::string& rPath, glm::ivec2 rSize, const std::vector<uint8_t>& rPixels) {
    if (rSize.x <= 0 || rSize.y <= 0 || rPixels.size() < static_cast<size_t>(rSize.x) * rSize.y * 4)
        return false;
    // Encoded in memory and written here: stb's own file writing does not look at what the
    // writes return, so a full disk would pass for a saved picture.
    std::vector<char> png;
    auto append = [](void* rContext, void* rData, int rSize) {
        auto* out = static_cast<std::vector<char>*>(rContext);
        out->insert(out->end(), static_cast<char*>(rData), static_cast<char*>(rData) + rSize);
    };
    if (stbi_write_png_to_func(append, &png, rSize.x, rSize.y, 4, rPixels.data(), rSize.x * 4) == 0) return false;
    std::ofstream out(rPath, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace platform
