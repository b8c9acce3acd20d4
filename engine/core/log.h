#pragma once
/// The engine log (spdlog): a file, stdout when headless, and a small in-memory tail that
/// tests read. Game log lines go through here verbatim, "{0}" format strings included.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace engine::log {

struct Options {
    std::string filePath;   // empty: no file
    bool toStdout = false;  // headless runs also print the log
};

/// Replaces the log's sinks. Without a call the log keeps only its in-memory tail.
void Configure(const Options& rOptions);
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
/// Flushes the file sink.
void Flush();

}  // namespace engine::log
