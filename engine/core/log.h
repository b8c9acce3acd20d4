#pragma once
/// The engine log (spdlog): a file, stdout when headless, and a small in-memory tail that
/// tests read. Game log lines go through here verbatim, "{0}" format strings included.
/// The file rotates (innkeep.log, innkeep.1.log, ...: a few files of a few MiB each) and a
/// run of identical lines is written once, followed by "… repeated N times".
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace engine::log {

struct Options {
    std::string filePath;   // empty: no file
    bool toStdout = false;  // headless runs also print the log
    size_t maxFileBytes = 4u << 20;  // one file grows to this before the log rotates
    size_t maxFiles = 3;             // rotated files kept beside the current one
};

/// Replaces the log's sinks. Without a call the log keeps only its in-memory tail. When the
/// file cannot be written (a directory, a read-only folder) the log goes to stderr instead and
/// the reason is returned; empty when all is well. A file that fails later (a full disk) says
/// so once on stderr, and the log goes on to stderr only.
std::string Configure(const Options& rOptions);
spdlog::logger& Logger();

template <class... Args>
void Info(fmt::format_string<Args...> rFormat, Args&&... args) {
    Logger().info(rFormat, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(fmt::format_string<Args...> rFormat, Args&&... args) {
    Logger().warn(rFormat, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> rFormat, Args&&... args) {
    Logger().error(rFormat, std::forward<Args>(args)...);
}
/// A line whose text is taken as it is (no format fields).
void InfoText(const std::string& rText);
void ErrorText(const std::string& rText);

/// The last lines logged (message text only, oldest first), at most a few thousand.
std::vector<std::string> Tail();
void ClearTail();
/// Flushes the file sink, writing the count of a run of identical lines in progress.
void Flush();

}  // namespace engine::log
