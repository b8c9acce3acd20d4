// innkeep --headless --screenshot renders the last frame offscreen and saves it as PNG,
// with no X server (SDL's offscreen video driver).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/math.h"
#include "platform/offscreen_gl.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

TEST(ScreenshotCli, AHeadlessRunSavesAPictureOfTheHotel) {
    const fs::path dir = fs::temp_directory_path() / ("innkeep_shot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    const std::string cmd = "env -u DISPLAY SDL_VIDEODRIVER=offscreen " + std::string(INNKEEP_BINARY) +
                            " --headless --seconds 1 --seed 3 --save " + (dir / "s.db").string() +
                            " --screenshot " + shot.string() + " >" + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << "no PNG at " << shot << ": " << stbi_failure_reason();
    // The headless screen: the 1080×1920 the input scripts use.
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    const std::vector<uint8_t> pixels(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    EXPECT_GT(platform_test::DistinctColours(pixels), 200u);
    fs::remove_all(dir);
}

}  // namespace
