#pragma once
// The command line of innkeep (stable: tests and tools rely on it).
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::string save;
    std::string assets;
    std::optional<uint32_t> seed;
    bool bot = false;
    std::string script;
    std::string state;
    std::string screenshot;
    std::string log;
    bool dev = false;
    std::string record;
    std::string stats;
    bool strict = false;
};

/// Parses argv. Returns an exit code to stop with (0 after --help, 2 on a bad command line,
/// having printed why), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& rOut);

/// 2 (having said why) when an output file (--state, --screenshot, --record, --stats, the log)
/// is the save file, its -wal or -shm, or when one of the first four is the log: writing it
/// would damage what it names. Nothing otherwise.
std::optional<int> RefuseOutputsOverSave(const Options& rOptions, const std::string& rSave, const std::string& rLog);

/// The default save file: $XDG_DATA_HOME/innkeep/save.db, else ~/.local/share/innkeep/save.db.
std::string DefaultSavePath();
/// The asset folder installed or built beside the binary, else the source tree's.
std::string DefaultAssetsDir(const char* rArgv0);
