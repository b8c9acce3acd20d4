/*
 * Opens the window and its GL context through SDL, then turns SDL's events into pointer, key and
 * screen size calls on the engine's input. The constructor runs in a fixed order: video subsystem,
 * GL attributes, window, context, and the destructor undoes it backwards. PumpEvents is meant to
 * run once a frame; it drains the event queue and sends mouse and touch alike through
 * PointerEvent, which flips the y axis. Both sources share one pressed flag, so the input sees a
 * single pointer. Startup failures leave as a PlatformError, while a refused vsync or an unknown
 * refresh rate is told by the return value.
 */
#include "platform/window.h"

#include <SDL2/SDL.h>
#include "platform/gl.h"

#include <cstdlib>
#include <string>

#include "engine/input/input.h"
#include "platform/platform_error.h"

namespace platform {

namespace {

enum PointerKind { kDown, kMove, kUp };

[[noreturn]] void Fail(const std::string& rWhat) {
    throw PlatformError(rWhat + ": " + SDL_GetError());
}

/// The window's icon, drawn here: a warm orange tile with a gold coin on it.
void SetIcon(SDL_Window* rWindow) {
    constexpr int kSize = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    // An icon is only decoration, so running out of memory here leaves the window without one
    // instead of failing.
    if (!icon) return;
    auto* px = static_cast<Uint8*>(icon->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(kSize * 0.5f);
            // The distance to a square of half side 20, less 11, puts the tile's edge 31 pixels
            // from the centre. On the middle row the pixel at x = 62 has p.x = 30.5, so tile =
            // -0.5 and alpha is 1; at x = 63 tile = 0.5 and alpha is 0. The 12 and the 11 together
            // leave a clear margin of one pixel.
            const glm::vec2 q = glm::abs(p) - glm::vec2(kSize * 0.5f - 12.0f);
            const float tile = glm::length(glm::max(q, 0.0f)) - 11.0f;  // rounded square
            const float coin = glm::length(p) - 19.0f, rim = glm::length(p) - 14.0f;
            glm::vec3 c(0.94f, 0.54f, 0.24f);
            if (coin < 0) c = rim < 0 ? glm::vec3(1.0f, 0.83f, 0.30f) : glm::vec3(0.96f, 0.71f, 0.16f);
            // Rows are stepped by pitch, not by kSize * 4, because SDL may pad them. RGBA32 means
            // the bytes lie as R, G, B, A in memory on any byte order, which the four writes below
            // rely on.
            Uint8* o = px + y * icon->pitch + x * 4;
            o[0] = static_cast<Uint8>(c.x * 255);
            o[1] = static_cast<Uint8>(c.y * 255);
            o[2] = static_cast<Uint8>(c.z * 255);
            o[3] = static_cast<Uint8>(glm::clamp(0.5f - tile, 0.0f, 1.0f) * 255);
        }
    }
    SDL_SetWindowIcon(rWindow, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

Window::Window(const WindowOptions& rOptions) : mFlavour(rOptions.flavour) {
    // Nothing exists yet if this fails, so there is nothing to undo before throwing. SDL counts
    // subsystem starts, so each success needs one SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL could not start its video");
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before the loop below.
    if (mFlavour == GlFlavour::Es30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    // The renderer draws into its own multisampled target, or, without multisampling (a
    // software rasteriser), straight into the window, which then needs a depth buffer; where
    // no window can have one, it opens without and the renderer keeps to its own target.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Mesa's drivers take the game's GL calls on a thread of their own (a software rasteriser
    // shades and sets up every vertex there), so the game's thread hands a frame over and goes
    // on; the renderer asks the driver nothing back during a frame, which would make it wait.
    // Whoever sets mesa_glthread themselves keeps their choice.
    setenv("mesa_glthread", "true", 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= rOptions.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (rOptions.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::string failure;
    // The depth size is part of the window's pixel format, so the second try needs a new window,
    // not just a new context. If both tries fail, the message tells of the last one.
    for (int depth : {24, 0}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        mWindow = SDL_CreateWindow(rOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   rOptions.width, rOptions.height, flags);
        if (!mWindow) {
            failure = "SDL could not open a window";
            continue;
        }
        mContext = SDL_GL_CreateContext(mWindow);
        if (mContext) break;
        failure = std::string("no OpenGL ") + (mFlavour == GlFlavour::Es30 ? "ES 3.0" : "3.3 core") +
                  " context on video driver " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
        // The window of a failed try is closed before the next one opens; clearing the pointer
        // keeps it from being used or destroyed again.
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    if (!mContext) {
        // A constructor that throws never gets its destructor run, so the video subsystem is shut
        // down by hand here. The loop has already destroyed its windows.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail(failure);
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    // Swaps do not wait for the display until SetVsync(true) is called.
    SDL_GL_SetSwapInterval(0);
    if (!rOptions.hidden) SetIcon(mWindow);
}

Window::~Window() {
    // The context goes before the window it was made for, and the subsystem last, since both
    // belong to it.
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return {w, h};
}

void Window::Swap() {
    SDL_GL_SwapWindow(mWindow);
}

void Window::ToggleFullscreen() {
    // The desktop flag contains the plain full screen bit, so this test is true for either kind.
    // The desktop kind keeps the display's current mode.
    const bool full = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::SetVsync(bool rOn) {
    return SDL_GL_SetSwapInterval(rOn ? 1 : 0) == 0;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(mWindow);
    // SDL gives a negative index when it cannot tell the display. It also uses a refresh rate of 0
    // for unspecified, which matches the 0 returned here.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::string Window::Describe() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString returns null on an error, and a std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + ", " + GlRendererName() + ", video driver " +
           (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
}

// Takes a position with its origin at the top left and flips it: with a drawable 1920 high, y =
// 100 becomes 1820. Press and Release strictly alternate, because a second down and an up without
// a down are dropped; moves pass through whether or not the pointer is down.
void Window::PointerEvent(engine::Input& rInput, int rKind, glm::vec2 rDrawablePos) {
    const glm::ivec2 size = DrawableSize();
    const engine::Vec2 p{rDrawablePos.x, static_cast<float>(size.y) - rDrawablePos.y};  // origin bottom-left
    switch (rKind) {
        case kDown:
            if (mPointerDown) return;
            mPointerDown = true;
            rInput.Press(p);
            break;
        case kMove:
            rInput.Move(p);
            break;
        case kUp:
            if (!mPointerDown) return;
            mPointerDown = false;
            rInput.Release(p);
            break;
    }
}

bool Window::PumpEvents(engine::Input& rInput) {
    const glm::ivec2 drawable = DrawableSize();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    // Mouse coordinates are window coordinates; the pointer is in drawable pixels.
    const glm::vec2 scale{ww > 0 ? float(drawable.x) / float(ww) : 1.0f,
                          wh > 0 ? float(drawable.y) / float(wh) : 1.0f};
    rInput.SetScreenSize({float(drawable.x), float(drawable.y)});

    bool open = true;
    SDL_Event e;
    // The queue is emptied even after a close event, so the input still receives the releases
    // queued behind it.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
                // A held key makes SDL repeat the event; only the first press is passed on.
                if (e.key.repeat) break;
                // F11 is not swallowed: it still reaches the input as a key press.
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                rInput.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                rInput.KeyUp(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events under this id. They are dropped because
                // the finger cases below handle the same touch.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                PointerEvent(rInput, e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp,
                             glm::vec2(e.button.x, e.button.y) * scale);
                break;
            case SDL_MOUSEMOTION:
                // While a finger drives the pointer, the mouse may not pull it elsewhere.
                if (e.motion.which == SDL_TOUCH_MOUSEID || mFinger >= 0) break;
                PointerEvent(rInput, kMove, glm::vec2(e.motion.x, e.motion.y) * scale);
                break;
            case SDL_FINGERDOWN:
                // Later fingers are ignored until the first one lifts. A finger that is still down
                // then does not take over; it takes a new touch.
                if (mFinger >= 0) break;
                mFinger = static_cast<long long>(e.tfinger.fingerId);
                // Finger positions run from 0 to 1 across the window, so they scale by the
                // drawable size and not by the mouse's scale: x = 0.5 on a drawable 1080 wide is
                // 540.
                PointerEvent(rInput, kDown, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable));
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(e.tfinger.fingerId) != mFinger) break;
                PointerEvent(rInput, kMove, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable));
                break;
            case SDL_FINGERUP:
                if (static_cast<long long>(e.tfinger.fingerId) != mFinger) break;
                mFinger = -1;
                PointerEvent(rInput, kUp, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable));
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace platform
