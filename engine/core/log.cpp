#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <filesystem>

namespace engine::log {
namespace {

std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& TailSink() {
    static auto sink = [] {
        auto s = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
        s->set_pattern("%v");
        return s;
    }();
    return sink;
}

std::shared_ptr<spdlog::logger>& Instance() {
    static auto logger = [] {
        auto l = std::make_shared<spdlog::logger>("innkeep", TailSink());
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

}  // namespace

void Configure(const Options& o) {
    auto& sinks = Instance()->sinks();
    sinks.clear();
    sinks.push_back(TailSink());
    if (!o.filePath.empty()) {
        std::filesystem::path p(o.filePath);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        auto f = std::make_shared<spdlog::sinks::basic_file_sink_mt>(o.filePath, false);
        f->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sinks.push_back(f);
    }
    if (o.toStdout) {
        auto s = std::make_shared<spdlog::sinks::stdout_sink_mt>();
        s->set_pattern("[%l] %v");
        sinks.push_back(s);
    }
    Instance()->flush_on(spdlog::level::info);
}

spdlog::logger& Logger() { return *Instance(); }

void InfoText(const std::string& rText) { Instance()->info(fmt::runtime("{}"), rText); }
void ErrorText(const std::string& rText) { Instance()->error(fmt::runtime("{}"), rText); }

std::vector<std::string> Tail() { return TailSink()->last_formatted(); }

void ClearTail() {
    // The ring buffer has no clear: replace it.
    auto& sinks = Instance()->sinks();
    auto old = TailSink();
    TailSink() = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
    TailSink()->set_pattern("%v");
    for (auto& s : sinks)
        if (s == old) s = TailSink();
}

void Flush() { Instance()->flush(); }

}  // namespace engine::log
