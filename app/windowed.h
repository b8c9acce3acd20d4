#pragma once
// The window side of innkeep: the game in an SDL window, and the one frame a headless run
// renders offscreen for --screenshot. Built only with the platform (INNKEEP_HAS_PLATFORM).
#include <functional>
#include <optional>
#include <string>

namespace engine {
class InputScript;
class Loop;
class Runtime;
}  // namespace engine

struct WindowedRun {
    std::optional<double> seconds;  // stop after this much game time
    std::string screenshot;         // saved at exit when not empty
    bool dev = false;               // frame rate in the corner
    engine::InputScript* script = nullptr;
    /// Runs after the frame's events and script, before the frame (the bot's input).
    std::function<void()> beforeFrame;
    /// Runs after each frame; false stops the game (a broken invariant under --strict).
    std::function<bool()> afterFrame;
};

/// Plays in a window until it is closed or rRun.seconds of game time have passed.
/// Returns 0, or 1 when no window can be had (the reason is printed and logged). Stopped by
/// afterFrame it returns 0 as well; the caller knows why.
int RunWindowed(engine::Runtime& rRuntime, engine::Loop& rLoop, const WindowedRun& rRun);

/// Renders the world as it is now, offscreen, at the input's screen size, and saves it as PNG.
/// Uses SDL's offscreen video driver unless SDL_VIDEODRIVER names another. False on failure.
bool SaveOffscreenFrame(engine::Runtime& rRuntime, const std::string& rPath);
