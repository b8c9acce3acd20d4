// innkeep in the browser: the page's program (cmake/web.cmake builds it with app/options.cpp,
// the libraries and web/page.js). By the time main runs, the page has loaded the save's folder
// from IndexedDB (or said why it cannot keep one) and turned the URL's query into the command
// line. main sets the game up as app/main.cpp does for a window, hands the browser one frame per
// animation callback and returns: the game lives on in the heap as long as the page.
//
// A callback: the game's frames that real time asks for (each exactly kWindowFrame long, as in a
// window, so a page runs the frames a desktop window runs; at most eight a callback), then one
// picture drawn straight into the canvas, which the browser shows when the callback returns.
// After a callback in which the save changed, the save's folder is written back to IndexedDB, at
// most once a second; the page writes it back too whenever the tab is hidden, and pauses the game.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/windowed.h"
#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/bot.h"
#include "game/autoplay/invariants.h"
#include "game/core/hotel_navigation.h"
#include "game/snapshot.h"
#include "platform/platform.h"
#include "platform/scene_scale.h"

// What the program tells the page (web/page.js).
EM_JS(void, PageFailed, (const char* rText), { Module.innkeepFailed(UTF8ToString(rText)); });
EM_JS(void, PageKeepSave, (), { Module.innkeepKeepSave(); });
EM_JS(void, PageFirstFrame, (), { Module.innkeepFirstFrame(); });
EM_JS(void, PageVibrate, (int rMs), {
    if (navigator.vibrate) navigator.vibrate(rMs);
});

namespace {

/// The save's folder, kept in IndexedDB by the page; the assets and fonts come in the page's
/// data file at the paths the game reads them from.
constexpr const char* kSavePath = "/save/save.db";
constexpr const char* kGlyphCachePath = "/save/glyph-cache.bin";
constexpr const char* kAssetsDir = "/assets";
/// The save is written back at most this often, seconds of real time.
constexpr double kKeepSaveEvery = 1.0;
// Real time is kept down to 10 pictures a second (a software WebGL at a phone's resolution draws
// about that), by playing up to this many frames for one picture; slower, the game slows.
constexpr int kMaxFramesPerShow = 12;

struct Page {
    Options options;
    std::unique_ptr<engine::SqliteStore> store;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Loop> loop;
    std::unique_ptr<Bot> bot;
    std::unique_ptr<InvariantChecker> checker;
    std::unique_ptr<platform::Window> window;
    std::shared_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::Audio> audio;
    std::unique_ptr<platform::Haptics> haptics;
    platform::FramePacer clock;  // measures the real time between callbacks; waits for nothing
    float loggedScale = 1.0f;
    platform::SceneScale sceneScale{platform::SceneScale::FloorFor(emscripten_get_device_pixel_ratio())};
    double owed = 0;             // real time not yet played
    double now = 0;              // seconds of real time, as of this callback
    unsigned long long keptChanges = 0;
    double keptAt = -kKeepSaveEvery;
    bool shown = false;
    bool glyphsKept = false;
    bool stopped = false;
    // With --dev, a frame-rate line every ten seconds of play.
    double reportAt = 10.0;
    double reportStart = 0;
    double workSinceReport = 0;
    int framesSinceReport = 0;
};

Page* gPage = nullptr;

/// Stops the game where it is and tells the page why (the log has it as well).
void Stop(const std::string& rWhy) {
    engine::log::ErrorText(rWhy);
    std::cerr << "innkeep: " << rWhy << "\n";
    if (gPage) gPage->stopped = true;
    emscripten_cancel_main_loop();
    PageFailed(rWhy.c_str());
}

double Seconds() {
    return emscripten_get_now() / 1000.0;
}

/// The command line's flags that mean something in a page; the others name files and folders
/// of a desktop, or a run without a window. Empty when all are fine, else why not.
std::string PageFlagsProblem(const Options& o) {
    const std::pair<bool, const char*> desktopOnly[] = {
        {o.headless, "headless"}, {!o.save.empty(), "save"},     {!o.assets.empty(), "assets"},
        {!o.script.empty(), "script"}, {!o.state.empty(), "state"}, {!o.screenshot.empty(), "screenshot"},
        {!o.log.empty(), "log"},       {!o.record.empty(), "record"}, {!o.stats.empty(), "stats"}};
    for (const auto& [given, name] : desktopOnly)
        if (given)
            return std::string("the page has no '") + name +
                   "': its query takes seed=N, seconds=N, bot, dev and strict (as in ?seed=3&bot&dev)";
    return "";
}

void KeepSaveIfChanged(Page& rPage, bool rNow) {
    if (!rPage.store || rPage.store->Changes() == rPage.keptChanges) return;
    if (!rNow && rPage.now - rPage.keptAt < kKeepSaveEvery) return;
    rPage.keptChanges = rPage.store->Changes();
    rPage.keptAt = rPage.now;
    PageKeepSave();
}

void ReportFrameRate(Page& rPage, double rWork) {
    ++rPage.framesSinceReport;
    rPage.workSinceReport += rWork;
    if (rPage.runtime->GetTime().time < rPage.reportAt) return;
    const double seconds = rPage.now - rPage.reportStart;
    const double workMs = 1000.0 * rPage.workSinceReport / rPage.framesSinceReport;
    engine::log::Info("Frame rate: {:.0f} fps over the last {:.1f} s (a frame's work {:.2f} ms on the page's thread; "
                      "the scene drawn at {:.0f} % of the frame's size)",
                      rPage.framesSinceReport / std::max(seconds, 1e-6), seconds, workMs,
                      100.0 * rPage.sceneScale.Value());
    rPage.reportAt += 10.0;
    rPage.reportStart = rPage.now;
    rPage.workSinceReport = 0;
    rPage.framesSinceReport = 0;
}

/// One animation callback: the frames due, then the picture.
void Show(Page& rPage) {
    engine::Runtime& rt = *rPage.runtime;
    engine::Input& input = rt.GetInput();
    const double sinceLast = rPage.clock.Wait(0);
    rPage.owed += sinceLast;
    rPage.now = Seconds();
    const double end = rPage.options.seconds ? *rPage.options.seconds - 1e-9 : -1;
    int frames = 0;
    while (rPage.owed >= kWindowFrame - 1e-9 && frames < kMaxFramesPerShow) {
        input.BeginFrame();
        // The callback's events go to its first frame; the page never closes the window.
        if (frames == 0) rPage.window->PumpEvents(input);
        rPage.owed -= kWindowFrame;
        ++frames;
        if (rPage.bot) rPage.bot->Frame(rt);
        rPage.loop->Frame(kWindowFrame);
        if (rPage.checker) {
            rPage.checker->Check(rt.GetWorld(), rt.GetTime().time);
            if (rPage.options.strict && rPage.checker->Broken()) {
                KeepSaveIfChanged(rPage, true);
                Stop("An invariant broke (strict): " + rPage.checker->BrokenRules().front());
                return;
            }
        }
        if (end >= 0 && rt.GetTime().time >= end) break;
    }
    if (frames == kMaxFramesPerShow) rPage.owed = 0;  // the machine cannot keep up: play slower
    rPage.audio->Update();
    if (const auto played = rPage.haptics->Update(); !played.empty()) {
        float seconds = 0;
        for (const auto& r : played) seconds = std::max(seconds, r.seconds);
        PageVibrate(static_cast<int>(seconds * 1000.0f));
    }

    platform::RenderOptions options;
    options.intoWindow = true;
    options.sceneScale = rPage.sceneScale.Update(sinceLast);
    if (options.sceneScale != rPage.loggedScale) {
        engine::log::Info("The scene is drawn at {:.0f} % of the frame's size", 100.0 * options.sceneScale);
        rPage.loggedScale = options.sceneScale;
    }
    const glm::ivec2 size = rPage.window->DrawableSize();
    rPage.renderer->Render(rt.GetWorld(), rt.GetTime(), size, options);
    rPage.renderer->Present(size);
    if (!rPage.shown) {
        rPage.shown = true;
        rPage.reportStart = rPage.now;
        engine::log::Info("First frame drawn: {}x{} pixels", size.x, size.y);
        PageFirstFrame();
    }
    if (!rPage.glyphsKept && rt.GetTime().time >= 1.0) {
        rPage.renderer->KeepGlyphs();
        rPage.glyphsKept = true;
    }
    KeepSaveIfChanged(rPage, false);
    if (rPage.options.dev) ReportFrameRate(rPage, Seconds() - rPage.now);
    if (end >= 0 && rt.GetTime().time >= end) {
        engine::log::Info("Innkeep stopping after {:.2f} s of game time", rt.GetTime().time);
        KeepSaveIfChanged(rPage, true);
        rPage.stopped = true;
        emscripten_cancel_main_loop();
    }
}

void ShowCallback(void* rPage) {
    Page& page = *static_cast<Page*>(rPage);
    if (page.stopped) return;
    try {
        Show(page);
    } catch (const engine::ContentError& e) {
        Stop(e.what());
    } catch (const engine::StoreError& e) {
        Stop(e.what());
    } catch (const std::exception& e) {
        Stop(std::string("the game stopped: ") + e.what());
    }
}

/// Sets the game up; false (the page told why) when it cannot start.
bool Start(Page& rPage) {
    const Options& o = rPage.options;
    engine::log::Options logOptions;
    logOptions.toStdout = true;  // the console
    engine::log::Configure(logOptions);
    const uint32_t seed = o.seed ? *o.seed : static_cast<uint32_t>(emscripten_get_now() * 1000.0);
    engine::log::Info("Innkeep starting in the browser: save {}, assets {}, random seed {}", kSavePath, kAssetsDir,
                      seed);
    try {
        rPage.store = engine::SqliteStore::OpenOrRecover(kSavePath);
    } catch (const engine::StoreError& e) {
        Stop(e.what());
        return false;
    }
    rPage.runtime = std::make_unique<engine::Runtime>(kAssetsDir);
    engine::Runtime& rt = *rPage.runtime;
    rt.SetStore(rPage.store.get());
    rt.GetRandom().Seed(seed);
    rt.devMode = o.dev;
    InstallHotelNavigation(rt);
    rPage.loop = std::make_unique<engine::Loop>(rt);
    if (o.bot) rPage.bot = std::make_unique<Bot>();
    if (o.dev || o.strict || o.bot) rPage.checker = std::make_unique<InvariantChecker>();
    try {
        rt.Scenes().LoadNow(rt.GetWorld(), 0);
    } catch (const engine::ContentError& e) {
        Stop(e.what());
        return false;
    }
    // WebGL2 is OpenGL ES 3.0: asked for at once (there is no desktop GL to try first).
    try {
        platform::WindowOptions window;
        window.flavour = platform::GlFlavour::Es30;
        rPage.window = std::make_unique<platform::Window>(window);
        rPage.renderer = std::make_shared<platform::Renderer>(rPage.window->Flavour());
        rPage.renderer->UseGlyphCache(kGlyphCachePath);
    } catch (const platform::PlatformError& e) {
        Stop(std::string("no WebGL2 in this browser: ") + e.what());
        return false;
    }
    engine::log::Info("Window open: {}", rPage.window->Describe());
    const glm::ivec2 drawable = rPage.window->DrawableSize();
    rt.GetInput().SetScreenSize({float(drawable.x), float(drawable.y)});
    rPage.haptics = std::make_unique<platform::Haptics>(false);  // the page vibrates itself
    rPage.audio = std::make_unique<platform::Audio>();
    rPage.loop->AddAfterFixedStep([&rt, renderer = rPage.renderer.get()] { renderer->RecordFixedStep(rt.GetWorld()); });
    return true;
}

}  // namespace

/// The --state snapshot of the game as it is now, as JSON (window.innkeep.state()); the text
/// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* innkeep_state() {
    static std::string sText;
    sText = engine::Runtime::Exists() ? GameSnapshot().dump() : "null";
    return sText.c_str();
}

/// The buttons that take a tap now, as JSON: [{"name", "x", "y", "w", "h"}] in the canvas's
/// pixels, origin top-left (window.innkeep.buttons() gives them in the page's CSS pixels), so a
/// test can touch one where a player would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* innkeep_buttons() {
    static std::string sText;
    nlohmann::json buttons = nlohmann::json::array();
    if (engine::Runtime::Exists()) {
        engine::Runtime& rt = engine::Runtime::Get();
        const float height = rt.GetInput().ScreenSize().y;
        for (engine::Button* b : rt.GetWorld().FindAll<engine::Button>()) {
            if (!b->Enabled() || !b->interactable) continue;
            const engine::Rect r = engine::ComputeUiSpace(b->GetNode()).ScreenRect();
            if (r.Empty()) continue;
            buttons.push_back({{"name", b->GetNode()->Name()}, {"x", r.min.x}, {"y", height - r.max.y},
                               {"w", r.Width()}, {"h", r.Height()}});
        }
    }
    sText = buttons.dump();
    return sText.c_str();
}

int main(int argc, char** argv) {
    gPage = new Page;  // lives as long as the page
    // What the parser says of a bad query goes to the console and on the page.
    std::ostringstream said;
    std::streambuf* console = std::cerr.rdbuf(said.rdbuf());
    const std::optional<int> code = ParseOptions(argc, argv, gPage->options);
    std::cerr.rdbuf(console);
    std::cerr << said.str();
    if (code) {
        std::string why = said.str().substr(0, said.str().find('\n'));
        if (why.rfind("innkeep: ", 0) == 0) why = why.substr(9);
        PageFailed(("bad query: " + why).c_str());
        return *code;
    }
    if (const std::string problem = PageFlagsProblem(gPage->options); !problem.empty()) {
        std::cerr << "innkeep: " << problem << "\n";
        PageFailed(("bad query: " + problem).c_str());
        return 2;
    }
    if (!Start(*gPage)) return 1;
    // 0 frames a second: the browser's animation callbacks; the call returns at once.
    emscripten_set_main_loop_arg(ShowCallback, gPage, 0, false);
    return 0;
}
