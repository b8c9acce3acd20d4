#pragma once
// Offscreen GL for the renderer's tests: a hidden window on SDL's offscreen video driver, so
// the tests need no X server. A machine without offscreen GL fails the test with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "platform/platform_error.h"
#include "platform/renderer.h"
#include "platform/screenshot.h"
#include "platform/window.h"

namespace platform_test {

/// Opens a hidden offscreen window with a current context, or fails the calling test.
inline std::unique_ptr<platform::Window> OpenOffscreen(
    platform::GlFlavour rFlavour = platform::GlFlavour::Desktop33, int rWidth = 270, int rHeight = 480) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowOptions o;
    o.hidden = true;
    o.width = rWidth;
    o.height = rHeight;
    o.flavour = rFlavour;
    try {
        return std::make_unique<platform::Window>(o);
    } catch (const platform::PlatformError& e) {
        ADD_FAILURE()
            << "offscreen OpenGL is not available on this machine, so the renderer cannot be tested: "
            << e.what() << " (needs libgl1-mesa-dri and libegl-mesa0, see scripts/install-deps)";
        return nullptr;
    }
}

/// Loads the renderer's showcase lobby (tests/platform/showcase.json) into rWorld.
inline void LoadShowcase(engine::Runtime& rRuntime) {
    const auto file = std::filesystem::path(__FILE__).parent_path() / "showcase.json";
    engine::LoadSceneJson(rRuntime.GetWorld(), rRuntime.GetResources(), engine::ReadJsonFile(file.string()),
                          file.string());
}

struct Rgb {
    int r, g, b;
};

/// The pixel at (x, y), y counted from the top.
inline Rgb PixelAt(const std::vector<uint8_t>& rPixels, glm::ivec2 rSize, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * rSize.x + x) * 4;
    return {rPixels[i], rPixels[i + 1], rPixels[i + 2]};
}

inline size_t DistinctColours(const std::vector<uint8_t>& rPixels) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rPixels.size(); i += 4)
        colours.insert(uint32_t(rPixels[i]) << 16 | uint32_t(rPixels[i + 1]) << 8 | rPixels[i + 2]);
    return colours.size();
}

/// Variance of the grey level over the whole frame.
inline double LumaVariance(const std::vector<uint8_t>& rPixels) {
    double sum = 0, sum2 = 0;
    const size_t n = rPixels.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        const double y = 0.3 * rPixels[4 * i] + 0.59 * rPixels[4 * i + 1] + 0.11 * rPixels[4 * i + 2];
        sum += y;
        sum2 += y * y;
    }
    const double mean = sum / n;
    return sum2 / n - mean * mean;
}

/// Mean absolute difference of two frames over a rectangle (x0, y0 top-left, exclusive ends).
inline double RegionDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, glm::ivec2 rSize,
                               int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * rSize.x + x) * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a[i + c]) - int(b[i + c]));
            ++n;
        }
    return n ? sum / (3.0 * n) : 0.0;
}

/// How many pixels of a rectangle differ by more than rThreshold in some channel.
inline int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, glm::ivec2 rSize,
                         int x0, int y0, int x1, int y1, int rThreshold = 24) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * rSize.x + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a[i + c]) - int(b[i + c])) > rThreshold) {
                    ++n;
                    break;
                }
        }
    return n;
}

/// Where the tests leave their screenshots: $INNKEEP_TEST_SHOTS, else the temp folder.
inline std::filesystem::path ShotPath(const std::string& rName) {
    const char* dir = std::getenv("INNKEEP_TEST_SHOTS");
    std::filesystem::path base =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    return base / rName;
}

/// Leaves a frame where a person can look at it (see ShotPath).
inline void SaveForLooking(const std::string& rName, glm::ivec2 rSize, const std::vector<uint8_t>& rPixels) {
    platform::SavePng(ShotPath(rName).string(), rSize, rPixels);
}

}  // namespace platform_test
