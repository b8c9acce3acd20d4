#pragma once
/// Window: an SDL2 window with a GL 3.3 core (or GLES 3.0) context, and its events turned into
/// the engine's input. The pointer is the left mouse button or the first finger, in drawable
/// pixels with the origin bottom-left; keys arrive as SDL key names ("Space", "F11", "A").
/// F11 toggles full screen. A hidden window renders offscreen (SDL_VIDEODRIVER=offscreen
/// needs no X server).
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {
class Input;
}

namespace platform {

enum class GlFlavour { Desktop33, Es30 };

struct WindowOptions {
    std::string title = "Innkeep";
    int width = 540;  // window size, screen coordinates
    int height = 960;
    bool hidden = false;
    bool resizable = true;
    GlFlavour flavour = GlFlavour::Desktop33;
};

class Window {
public:
    /// Opens the window and makes its GL context current; PlatformError on failure.
    explicit Window(const WindowOptions& rOptions);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds this frame's events into rInput (call after rInput.BeginFrame()); also sets the
    /// input's screen size to the drawable size. Returns false once the window was closed.
    bool PumpEvents(engine::Input& rInput);
    /// Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    void Swap();
    void ToggleFullscreen();
    /// Turns vertical sync on or off; returns whether the driver took it.
    bool SetVsync(bool rOn);
    /// The display's refresh rate in Hz, or 0 when unknown.
    int RefreshRate() const;
    GlFlavour Flavour() const { return mFlavour; }
    /// The GL version and renderer strings, for the log.
    std::string Describe() const;

private:
    void PointerEvent(engine::Input& rInput, int rKind, glm::vec2 rDrawablePos);

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    GlFlavour mFlavour;
    bool mPointerDown = false;
    long long mFinger = -1;  // the finger that drives the pointer, -1 when none
};

}  // namespace platform
