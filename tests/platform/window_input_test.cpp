// The window turns SDL's mouse, touch and key events into the engine's input: drawable
// pixels with the origin at the bottom-left, the first finger only, SDL key names.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "platform/offscreen_gl.h"

namespace {

using platform_test::OpenOffscreen;

// Puts hand-made events on SDL's own queue and checks what one pump of a real offscreen window
// writes into the Input. The fixture opens the window and owns the Input that carries state from
// pump to pump. Each test pushes events, pumps once as a frame, then reads the Input, so press and
// release are checked in the frame they arrive.
void PushMouse(Uint32 rType, int x, int y) {
    SDL_Event e{};
    e.type = rType;
    if (rType == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
    }
    SDL_PushEvent(&e);
}

// Touch positions are fractions of the window from its top-left, not pixels: y 0.75 on a
// 400-pixel-high drawable is expected as 400 - 300 = 100.
void PushFinger(Uint32 rType, SDL_FingerID rId, float x, float y) {
    SDL_Event e{};
    e.type = rType;
    e.tfinger.fingerId = rId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenOffscreen(platform::GlFlavour::Desktop33, 200, 400);
        ASSERT_NE(window, nullptr);
        // Drops what opening the window queued, so the first pump sees only the test's events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // BeginFrame comes first: it ends the last frame's one-frame flags before new events set
    // theirs.
    void Pump() {
        input.BeginFrame();
        ASSERT_TRUE(window->PumpEvents(input));
    }
    std::unique_ptr<platform::Window> window;
    engine::Input input;
};

TEST_F(WindowInputTest, TheMouseIsThePointerWithYCountedFromTheBottom) {
    const glm::ivec2 size = window->DrawableSize();
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 100);
    Pump();
    EXPECT_EQ(input.ScreenSize(), engine::Vec2(size));
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(30, size.y - 100));

    PushMouse(SDL_MOUSEMOTION, 50, 300);
    Pump();
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(50, size.y - 300));

    PushMouse(SDL_MOUSEBUTTONUP, 60, 310);
    Pump();
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(60, size.y - 310));
}

TEST_F(WindowInputTest, TheFirstFingerDrivesThePointerAndOthersAreIgnored) {
    const glm::vec2 size(window->DrawableSize());
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);  // a second finger
    Pump();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(0.25f * size.x, size.y - 0.75f * size.y));
    // Finger 7 is still down, so neither the motion nor the lift of finger 8 may end the hold.
    PushFinger(SDL_FINGERMOTION, 8, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 8, 0.5f, 0.5f);
    Pump();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerUp());
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    Pump();
    EXPECT_TRUE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(0.5f * size.x, size.y - 0.25f * size.y));
}

TEST_F(WindowInputTest, KeysArriveBySdlNameAndClosingEndsThePump) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
    e.key.keysym.sym = SDLK_m;
    SDL_PushEvent(&e);
    Pump();
    EXPECT_TRUE(input.KeyPressed("Space"));
    EXPECT_TRUE(input.KeyPressed("M"));
    Pump();
    // No key-up was pushed: a press lasts one frame even while the key stays down.
    EXPECT_FALSE(input.KeyPressed("Space"));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Pump() asserts that the window stays open, so the closing frame is run by hand.
    input.BeginFrame();
    EXPECT_FALSE(window->PumpEvents(input));
}

}  // namespace
