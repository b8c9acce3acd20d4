// innkeep: the game executable. Parses the command line, opens the save file and the log,
// builds the runtime, loads the start scene and runs the loop, headless or in a window
// (app/windowed.cpp). Exit codes: 0 done; 2 bad command line; 3 a content file is bad;
// 4 no store can be used; 1 the window, the screenshot or an output file could not be made;
// 5 an invariant broke under --strict.
//
// Around every frame: before it, the input of the frame (window events, script or bot);
// after it, the invariant checks and the stats row.
#include <fmt/ranges.h>
#include <malloc.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "app/windowed.h"
#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/nav/nav_mesh.h"
#include "engine/store/sqlite_store.h"
#include "game/autoplay/bot.h"
#include "game/autoplay/invariants.h"
#include "game/autoplay/run_stats.h"
#include "game/core/hotel_navigation.h"
#include "game/core/away_earnings.h"
#include "game/core/wall_clock.h"
#include "game/player/holdings.h"
#include "game/snapshot.h"

namespace fs = std::filesystem;

namespace {

/// A headless run asked to stop (SIGTERM, SIGINT) ends after its frame, as a clean exit: what
/// the player holds is saved. (A window hears the same signals as its quit event.)
volatile std::sig_atomic_t sStopAsked = 0;
void AskToStop(int) {
    sStopAsked = 1;
}

int Unwritable(const char* rFlag, const std::string& rPath) {
    engine::log::Error("{}: cannot write {}", rFlag, rPath);
    std::cerr << "innkeep: " << rFlag << ": cannot write " << rPath << "\n";
    return 1;
}

std::string ReadText(const std::string& rPath) {
    std::ifstream in(rPath);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Writes the snapshot; false (having said why) when the file cannot be written.
bool WriteState(const std::string& rPath) {
    std::ofstream out(rPath);
    if (out) out << GameSnapshot().dump(2) << "\n";
    out.close();
    if (out) return true;
    engine::log::Error("Could not write the snapshot to {}", rPath);
    std::cerr << "innkeep: --state: cannot write the snapshot to " << rPath << "\n";
    return false;
}

int Run(const Options& o, const char* rArgv0) {
#if !defined(INNKEEP_HAS_PLATFORM)
    if (!o.screenshot.empty()) {
        std::cerr << "innkeep: --screenshot: the renderer is not part of this build yet\n";
        return 2;
    }
    if (!o.headless) {
        std::cerr << "innkeep: the game window is not part of this build; run with --headless --seconds N\n";
        return 2;
    }
#endif

    const std::string save = o.save.empty() ? DefaultSavePath() : o.save;
    const std::string logPath =
        o.log.empty() ? (fs::path(save).parent_path() / "innkeep.log").string() : o.log;
    if (auto code = RefuseOutputsOverSave(o, save, logPath)) return *code;
    engine::log::Options logOptions;
    logOptions.filePath = logPath;
    logOptions.toStdout = o.headless;
    if (const std::string problem = engine::log::Configure(logOptions); !problem.empty())
        std::cerr << "innkeep: " << problem << "; the log goes to stderr only\n";
    const uint32_t seed = o.seed ? *o.seed
                                 : static_cast<uint32_t>(
                                       std::chrono::system_clock::now().time_since_epoch().count());
    const std::string assets = o.assets.empty() ? DefaultAssetsDir(rArgv0) : o.assets;
    engine::log::Info("Innkeep starting: save {}, assets {}, random seed {}", save, assets, seed);

    std::unique_ptr<engine::SqliteStore> store;
    try {
        store = engine::SqliteStore::OpenOrRecover(save);
    } catch (const engine::StoreError& e) {
        engine::log::ErrorText(e.what());
        std::cerr << "innkeep: " << e.what() << "\n";
        return 4;
    }

    std::optional<engine::InputScript> script;
    if (!o.script.empty()) {
        try {
            script = engine::InputScript::Load(o.script);
        } catch (const engine::InputScriptError& e) {
            std::cerr << "innkeep: --script: " << e.what() << "\n";
            return 2;
        }
    }

    engine::Runtime rt(assets);
    rt.SetStore(store.get());
    // The game's one reading of the time of day: when it was last played (coming back).
    WallClock::SetSource([] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    });
    rt.GetRandom().Seed(seed);
    rt.devMode = o.dev;
    // Guests walk on the hotel's mesh.
    InstallHotelNavigation(rt);
    engine::Loop loop(rt);

    // Nothing is drawn headless: one frame per fixed step is all the game needs (Update, the
    // sequences and the tweens see the same fixed times on every run). A recorded script is
    // replayed at the frames it was recorded at (a window's are shorter).
    float frame = engine::Time::kFixedDeltaTime;
    if (script && o.headless)
        if (const float recorded = engine::InputRecorder::RecordedFrameLength(ReadText(o.script)); recorded > 0)
            frame = recorded;
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<engine::InputRecorder>(o.record, o.headless ? frame : kWindowFrame);
        if (!recorder->Good()) return Unwritable("--record", o.record);
        recorder->Attach(rt.GetInput(), rt.GetTime());
    }
    std::unique_ptr<RunStats> stats;
    if (!o.stats.empty()) {
        stats = std::make_unique<RunStats>();
        if (!stats->Open(o.stats)) return Unwritable("--stats", o.stats);
    }
    std::unique_ptr<Bot> bot;
    if (o.bot) bot = std::make_unique<Bot>();
    std::unique_ptr<InvariantChecker> checker;
    if (o.dev || o.strict || o.bot) checker = std::make_unique<InvariantChecker>();

    // The frame's input from the bot (window events and scripts are fed by the loops).
    auto beforeFrame = [&] {
        if (bot) bot->Frame(rt);
    };
    // False stops the run: an invariant broke under --strict.
    auto afterFrame = [&]() -> bool {
        if (stats) stats->Sample(rt.GetWorld(), rt.GetTime().time);
        if (!checker) return true;
        checker->Check(rt.GetWorld(), rt.GetTime().time);
        return !(o.strict && checker->Broken());
    };

    const auto wallStart = std::chrono::steady_clock::now();
    int code = 0;
    try {
        rt.Scenes().LoadNow(rt.GetWorld(), 0);
        if (o.headless) {
            const double end = *o.seconds - 0.5 * frame;  // float frames add up a hair short
            // A run shorter than a step still plays the one frame it asked for.
            auto more = [&] {
                if (sStopAsked) return false;
                return rt.GetTime().time < end || (*o.seconds > 0 && rt.GetTime().frameCount == 0);
            };
            std::signal(SIGTERM, AskToStop);
            std::signal(SIGINT, AskToStop);
            while (more()) {
                rt.GetInput().BeginFrame();
                if (script) script->Feed(rt.GetTime().time, rt.GetInput());
                beforeFrame();
                loop.Frame(frame);
                if (!afterFrame()) break;
            }
        } else {
#if defined(INNKEEP_HAS_PLATFORM)
            // The glyphs are kept beside the save file: the next start copies them.
            const std::string glyphs = (fs::path(save).parent_path() / "glyph-cache.bin").string();
            code = RunWindowed(rt, loop,
                               {o.seconds, o.screenshot, o.dev, script ? &*script : nullptr, beforeFrame, afterFrame,
                                glyphs});
#endif
        }
        // A clean exit keeps what the player holds (the game saves it every few seconds too)
        // and when the game was last played.
        Holdings::Save();
        AwayEarnings::StampLastPlayed();
    } catch (const engine::ContentError& e) {
        engine::log::ErrorText(e.what());
        std::cerr << "innkeep: " << e.what() << "\n";
        return 3;
    } catch (const engine::StoreError& e) {
        // The save file failed while playing (disk full, file damaged): stop rather than
        // play on with progress that cannot be kept.
        engine::log::ErrorText(e.what());
        std::cerr << "innkeep: " << e.what() << "\n";
        return 4;
    }
#if defined(INNKEEP_HAS_PLATFORM)
    if (o.headless && !o.screenshot.empty() && !SaveOffscreenFrame(rt, o.screenshot)) code = 1;
#endif
    if (recorder) {
        recorder->Detach();  // flushes: a full disk shows only now
        if (!recorder->Good()) code = Unwritable("--record", o.record);
    }
    if (stats) {
        stats->Finish(rt.GetWorld(), rt.GetTime().time);
        if (!stats->Good()) code = Unwritable("--stats", o.stats);
    }
    if (bot) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        engine::log::Info("bot: played {:.0f} s of game time in {:.1f} s ({:.0f}x real time); levels completed {}, "
                          "stuck {} times",
                          rt.GetTime().time, wall, rt.GetTime().time / std::max(wall, 1e-6), bot->LevelsCompleted(),
                          bot->StuckCount());
    }
    if (checker && checker->Broken()) {
        engine::log::Error("Invariants broken in this run: {}", fmt::join(checker->BrokenRules(), ", "));
        if (o.strict) code = 5;
    }
    if (!o.state.empty() && !WriteState(o.state)) code = 1;
    engine::log::Info("Innkeep stopping after {:.2f} s of game time", rt.GetTime().time);
    engine::log::Flush();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Frames allocate and free the same large buffers over and over (the software GL driver's
    // vertex buffers among them): keep freed memory in the process instead of handing it back
    // to the system and faulting it in again every frame.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    Options o;
    if (auto code = ParseOptions(argc, argv, o)) return *code;
    return Run(o, argv[0]);
}
