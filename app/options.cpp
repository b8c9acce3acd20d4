/*
 * Turns argv into Options and settles the paths a run uses. ParseOptions has CLI11 check each
 * value on its own, then refuses combinations that cannot work together. The desktop's Run fills
 * an empty save path from DefaultSavePath and passes the resolved save and log paths to
 * RefuseOutputsOverSave before it configures the log or opens the store. Refusals are printed to
 * stderr and come back as an exit code; an empty optional means carry on.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

/// Game time to run: a finite number of seconds above 0 and at most a year of game time.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

/// The user's text as typed, cut short for a message.
std::string Quoted(const std::string& rText) {
    // Up to 24 bytes stay whole; 25 become the first 21 plus "...", so the quoted part never
    // exceeds 24.
    return "'" + (rText.size() > 24 ? rText.substr(0, 21) + "..." : rText) + "'";
}

const CLI::Validator kSeconds(
    [](std::string& rText) -> std::string {
        double v = 0;
        size_t used = 0;
        try {
            v = std::stod(rText, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stod stops at the first character it cannot use, so "10s" leaves used at 2 of 3 and is
        // refused. It also accepts "inf" and "nan", hence isfinite. Empty text passes the length
        // test (0 == 0) but falls to v <= 0.
        if (used != rText.size() || !std::isfinite(v) || v <= 0 || v > kMaxSeconds)
            return fmt::format("expected seconds above 0 and at most {:.0f}, found {}", kMaxSeconds, Quoted(rText));
        return {};
    },
    "SECONDS");

// An empty string in Options stands for "not given", so an explicitly empty path would otherwise
// be silently ignored.
const CLI::Validator kNonEmpty(
    [](std::string& rText) -> std::string { return rText.empty() ? "expected a path, found an empty one" : ""; },
    "PATH");

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Innkeep: run a hotel and spa. Without --headless the game opens in a window."};
    app.add_flag("--headless", o.headless, "No window; as fast as the machine goes; the log also goes to stdout");
    app.add_option("--seconds", o.seconds, "Stop after N seconds of game time (needed with --headless)")
        ->check(kSeconds);
    app.add_option("--save", o.save, "The save file (default $XDG_DATA_HOME/innkeep/save.db)")->check(kNonEmpty);
    app.add_option("--assets", o.assets, "The asset folder")->check(CLI::ExistingDirectory);
    app.add_option("--seed", o.seed, "Random seed (default from the clock; written to the log)");
    app.add_flag("--bot", o.bot, "The autoplayer plays");
    app.add_option("--script", o.script, "Replay pointer input from FILE")->check(CLI::ExistingFile);
    app.add_option("--state", o.state, "At exit, write a JSON snapshot of the game to PATH")->check(kNonEmpty);
    app.add_option("--screenshot", o.screenshot, "At exit, save the last frame as PNG")->check(kNonEmpty);
    app.add_option("--log", o.log, "The log file (default beside the save file)")->check(kNonEmpty);
    app.add_flag("--dev", o.dev, "Development keys (add money, open the result panels, show the frame rate)");
    app.add_option("--record", o.record, "Write this run's pointer and key input to FILE as an input script");
    app.add_option("--stats", o.stats, "Write a CSV row of the game's figures every 10 game-seconds to FILE");
    app.add_flag("--strict", o.strict, "A broken invariant stops the game (exit 5)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The reason stays on the first line: the browser build shows just that line on its page.
        std::cerr << "innkeep: " << e.what() << "\n" << "Run innkeep --help for the command line.\n";
        return 2;
    }
    if (o.bot && !o.script.empty()) {
        std::cerr << "innkeep: --bot and --script both feed the pointer; give one of them\n";
        return 2;
    }
    // Run dereferences o.seconds in its headless loop without testing it, and relies on this
    // check.
    if (o.headless && !o.seconds) {
        std::cerr << "innkeep: --headless needs --seconds N (how long to run, in seconds of game time)\n";
        return 2;
    }
    return std::nullopt;
}

namespace {

/// Whether two paths name one file (the same path spelt another way, or a link to it).
bool SameFile(const std::string& rA, const std::string& rB) {
    std::error_code ec;
    // Compares the files themselves, which catches symbolic and hard links, but needs both to
    // exist.
    if (fs::exists(rA, ec) && fs::exists(rB, ec) && fs::equivalent(rA, rB, ec)) return true;
    const fs::path a = fs::weakly_canonical(fs::absolute(rA, ec), ec);
    const fs::path b = fs::weakly_canonical(fs::absolute(rB, ec), ec);
    // For files not yet created, compares normalised absolute paths: "x/../out.json" equals
    // "out.json". A failed lookup gives an empty path, which must not count as a match.
    return !a.empty() && a == b;
}

}  // namespace

std::optional<int> RefuseOutputsOverSave(const Options& o, const std::string& rSave, const std::string& rLog) {
    // The log must stay last: the loop below finds it as kept[3].
    const std::pair<std::string, const char*> kept[] = {
        {rSave, "the save file"}, {rSave + "-wal", "the save file's log"}, {rSave + "-shm", "the save file's index"},
        {rLog, "the log file"}};
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--state", &o.state}, {"--screenshot", &o.screenshot}, {"--record", &o.record}, {"--stats", &o.stats},
        {o.log.empty() ? "the log" : "--log", &rLog}};
    for (const auto& [flag, path] : outputs) {
        if (path->empty()) continue;
        for (const auto& [file, what] : kept) {
            // Compares addresses, not text, so only the log's own entry is skipped; --state naming
            // the log is still refused.
            if (path == &rLog && &file == &kept[3].first) continue;  // the log is the log
            if (!SameFile(*path, file)) continue;
            std::cerr << "innkeep: " << flag << ": " << *path << " is " << what << " (" << file
                      << "); writing it would damage it\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::string DefaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // With HOME unset or empty too, the save lands under the working directory.
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "innkeep" / "save.db").string();
}

std::string DefaultAssetsDir(const char* rArgv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(rArgv0);
    // For /usr/bin/innkeep these are /usr/bin/assets, /usr/assets and /usr/share/innkeep/assets,
    // tried in that order.
    for (fs::path candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                               exe.parent_path().parent_path() / "share" / "innkeep" / "assets"}) {
        // Asking for a known scene keeps an unrelated folder named assets from being chosen.
        if (fs::is_regular_file(candidate / "scenes" / "Launch.json", ec)) return candidate.string();
    }
    return INNKEEP_ASSETS_DIR;
}
