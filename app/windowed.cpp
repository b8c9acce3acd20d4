#include "app/windowed.h"

#if defined(INNKEEP_HAS_PLATFORM)

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "platform/platform.h"

namespace {

void Report(const std::string& rWhat) {
    engine::log::ErrorText(rWhat);
    std::cerr << "innkeep: " << rWhat << "\n";
}

/// A window with a GL 3.3 core context, or failing that one with GLES 3.0 (the renderer's
/// shaders suit both).
std::unique_ptr<platform::Window> OpenWindow(platform::WindowOptions rOptions) {
    try {
        return std::make_unique<platform::Window>(rOptions);
    } catch (const platform::PlatformError& e) {
        engine::log::Warn("No OpenGL 3.3 ({}); trying OpenGL ES 3.0", e.what());
        rOptions.flavour = platform::GlFlavour::Es30;
        return std::make_unique<platform::Window>(rOptions);
    }
}

}  // namespace

int RunWindowed(engine::Runtime& rRuntime, engine::Loop& rLoop, const WindowedRun& rRun) {
    const double end = rRun.seconds ? *rRun.seconds - 1e-9 : -1;
    engine::Input& input = rRuntime.GetInput();
    bool open = true;
    constexpr double kGameFrame = kWindowFrame;
    constexpr int kMaxFramesPerShow = 8;
    double owed = 0;  // real time not yet played
    std::unique_ptr<platform::Window> window;
    // The game runs in frames of exactly kWindowFrame, as many as real time asks for (at most
    // kMaxFramesPerShow: a machine that cannot keep up plays slower rather than in ever longer
    // frames). So a window runs the very frames a headless run does, and a recorded window
    // session replays exactly. Events wait in the window's queue until a frame is due; a show's
    // events go to its first frame (rPump).
    auto playDue = [&](bool rPump) {
        int frames = 0;
        while (open && owed >= kGameFrame - 1e-9 && frames < kMaxFramesPerShow) {
            input.BeginFrame();
            if (frames == 0 && rPump) open = window->PumpEvents(input);
            owed -= kGameFrame;
            ++frames;
            if (rRun.script) rRun.script->Feed(rRuntime.GetTime().time, input);
            if (rRun.beforeFrame) rRun.beforeFrame();
            rLoop.Frame(kWindowFrame);
            if (rRun.afterFrame && !rRun.afterFrame()) open = false;
            if (end >= 0 && rRuntime.GetTime().time >= end) break;
        }
        if (frames == kMaxFramesPerShow) owed = 0;
    };

    // The first show's frames (the hotel scene's build and its first update) need no window:
    // they run on a thread of their own while the window opens and the renderer compiles its
    // shaders, which touch no part of the game. Their events wait for the next show's frames.
    platform::FramePacer pacer;
    owed += pacer.Wait(rRuntime.targetFrameRate);
    std::exception_ptr firstFramesFailed;
    std::thread firstFrames([&] {
        try {
            playDue(false);
        } catch (...) {
            firstFramesFailed = std::current_exception();
        }
    });
    std::shared_ptr<platform::Renderer> renderer;
    std::string noWindow;
    try {
        window = OpenWindow(platform::WindowOptions{});
        renderer = std::make_shared<platform::Renderer>(window->Flavour());
        if (!rRun.glyphCache.empty()) renderer->UseGlyphCache(rRun.glyphCache);
    } catch (const platform::PlatformError& e) {
        noWindow = e.what();
    }
    firstFrames.join();
    if (firstFramesFailed) std::rethrow_exception(firstFramesFailed);
    if (!noWindow.empty()) {
        Report("no game window: " + noWindow);
        return 1;
    }
    engine::log::Info("Window open: {}", window->Describe());
    // The first show is drawn for the window's own size (its events are pumped next frame).
    const glm::ivec2 drawable = window->DrawableSize();
    input.SetScreenSize({float(drawable.x), float(drawable.y)});
    // The rumble first: no other SDL subsystem starts while the audio device opens beside the
    // start-up (the audio goes first at the end, its opener done).
    platform::Haptics haptics;
    platform::Audio audio{platform::Audio::Later{}};
    audio.OpenInBackground();
    // The loop outlives the window: the hook lets go of the renderer once it is gone.
    rLoop.AddAfterFixedStep([&rRuntime, weak = std::weak_ptr<platform::Renderer>(renderer)] {
        if (auto r = weak.lock()) r->RecordFixedStep(rRuntime.GetWorld());
    });

    // Vertical sync only when the display runs at the game's rate; otherwise the pacer alone.
    const int refresh = window->RefreshRate();
    window->SetVsync(refresh > 0 && std::abs(refresh - rRuntime.targetFrameRate) <= 2);

    // With --dev the log keeps the frame rate as well: a line every ten seconds of play.
    double reportAt = 10.0;
    int framesSinceReport = 0;
    Uint64 reportStart = SDL_GetPerformanceCounter();
    bool frameSent = false;  // a frame drawn and not shown yet
    bool glyphsKept = false;
    bool firstShow = true;  // its frames are played already
    // The time a frame takes besides the spare part of the pacer's wait, what the frame rate
    // would be without the cap: on a machine without a GPU the rasteriser's threads go on
    // drawing the last frame through the wait, so only the wait after they are done is spare.
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    double spareSinceReport = 0;
    while (open) {
        if (!firstShow) {
            const bool drawn = rRun.dev && renderer->WaitDrawn(pacer.SecondsToNext(rRuntime.targetFrameRate));
            const Uint64 drawnAt = SDL_GetPerformanceCounter();
            owed += pacer.Wait(rRuntime.targetFrameRate);
            if (drawn) spareSinceReport += static_cast<double>(SDL_GetPerformanceCounter() - drawnAt) / tick;
        }
        if (!firstShow) playDue(true);
        firstShow = false;
        audio.Update();
        haptics.Update();

        // With --dev the frame rate is the game's own display (FPSDisplay, bottom left).
        platform::RenderOptions options;
        options.intoWindow = true;
        const glm::ivec2 size = window->DrawableSize();
        renderer->Prepare(rRuntime.GetWorld(), rRuntime.GetTime(), size, options);
        // The last frame goes to the window only now: on a machine without a GPU its pixels
        // were drawn on the rasteriser's threads while the game took the step above.
        if (frameSent) {
            renderer->Present(size);
            window->Swap();
            ++framesSinceReport;
        }
        renderer->Submit();
        frameSent = true;
        if (rRun.dev && rRuntime.GetTime().time >= reportAt) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const double seconds = static_cast<double>(now - reportStart) / tick;
            const double busyMs =
                framesSinceReport > 0 ? 1000.0 * std::max(0.0, seconds - spareSinceReport) / framesSinceReport : 0.0;
            engine::log::Info("Frame rate: {:.0f} fps over the last {:.1f} s (a frame's work {:.2f} ms, {:.0f} fps "
                              "uncapped)",
                              framesSinceReport / seconds, seconds, busyMs, busyMs > 0 ? 1000.0 / busyMs : 0.0);
            reportAt += 10.0;
            framesSinceReport = 0;
            spareSinceReport = 0;
            reportStart = now;
        }
        // The glyphs of the begin panel and the hotel, kept for the next start.
        if (!glyphsKept && rRuntime.GetTime().time >= 1.0) {
            renderer->KeepGlyphs();
            glyphsKept = true;
        }
        if (end >= 0 && rRuntime.GetTime().time >= end) break;
    }
    // Read before the window swaps: the last frame may be drawn in the window's framebuffer.
    const bool shot = rRun.screenshot.empty() || renderer->SaveScreenshot(rRun.screenshot);
    if (frameSent) {
        renderer->Present(window->DrawableSize());
        window->Swap();
    }
    return shot ? 0 : 1;
}

bool SaveOffscreenFrame(engine::Runtime& rRuntime, const std::string& rPath) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    try {
        platform::WindowOptions options;
        options.hidden = true;
        const engine::Vec2 screen = rRuntime.GetInput().ScreenSize();
        options.width = static_cast<int>(screen.x);
        options.height = static_cast<int>(screen.y);
        auto window = OpenWindow(options);
        platform::Renderer renderer(window->Flavour());
        renderer.Render(rRuntime.GetWorld(), rRuntime.GetTime(), {options.width, options.height});
        return renderer.SaveScreenshot(rPath);
    } catch (const platform::PlatformError& e) {
        Report(std::string("no screenshot: ") + e.what());
        return false;
    }
}

#endif  // INNKEEP_HAS_PLATFORM
