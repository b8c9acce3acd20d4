#include "engine/core/log.h"

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

namespace engine::log {
namespace {

/// Passes lines on to another sink, folding a run of identical lines (same level, same text)
/// into the first one and a "… repeated N times" line when the run ends (another line comes,
/// the log is flushed by Flush() or closed) or every kMaxFold lines of it, so that a line
/// written every step costs one line a run. A run of two is written as the two lines.
class FoldingSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr int kMaxFold = 100000;
    explicit FoldingSink(std::shared_ptr<spdlog::sinks::sink> rInner) : mInner(std::move(rInner)) {}
    ~FoldingSink() override { EndRun(); }
    /// Writes the count of the run in progress.
    void EndRun() {
        std::lock_guard<std::mutex> lock(mutex_);
        EmitRepeats();
        mInner->flush();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& rMsg) override {
        if (mLast && mLast->level == rMsg.level && mLast->payload == rMsg.payload) {
            if (++mRepeats < kMaxFold) return;
            EmitRepeats();
            return;
        }
        EmitRepeats();
        mInner->log(rMsg);
        mLast.emplace(rMsg);
    }
    // The logger flushes after every line: the run in progress stays open.
    void flush_() override { mInner->flush(); }

private:
    void EmitRepeats() {
        if (mRepeats == 0 || !mLast) return;
        if (mRepeats == 1) {
            mInner->log(*mLast);
        } else {
            const std::string text = fmt::format("\u2026 repeated {} times", mRepeats);
            spdlog::details::log_msg msg(mLast->logger_name, mLast->level, text);
            mInner->log(msg);
        }
        mRepeats = 0;
    }

    std::shared_ptr<spdlog::sinks::sink> mInner;
    std::optional<spdlog::details::log_msg_buffer> mLast;
    int mRepeats = 0;
};

/// Set once the log file has failed (a full disk): from then on the log goes to stderr.
std::atomic<bool> gFileFailed{false};

std::shared_ptr<spdlog::sinks::sink> StderrSink() {
    auto err = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    err->set_pattern("[%l] %v");
    return err;
}

/// The log file. When a write or a flush fails it says so once on stderr and the log goes on
/// there: itself when no console copy is kept (a window), else through the console's sink,
/// which turns from stdout to stderr (headless), so that no line is lost and none is doubled.
class FileOrStderrSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    FileOrStderrSink(std::shared_ptr<spdlog::sinks::sink> rFile, std::string rPath, bool rConsoleKept)
        : mFile(std::move(rFile)), mPath(std::move(rPath)), mConsoleKept(rConsoleKept) {}

protected:
    void sink_it_(const spdlog::details::log_msg& rMsg) override {
        if (!mFailed) {
            try {
                mFile->log(rMsg);
                return;
            } catch (const spdlog::spdlog_ex& e) {
                Fail(e.what());
            }
        }
        if (mStderr) mStderr->log(rMsg);
    }
    void flush_() override {
        if (!mFailed) {
            try {
                mFile->flush();
            } catch (const spdlog::spdlog_ex& e) {
                Fail(e.what());
            }
        }
        if (mStderr) mStderr->flush();
    }

private:
    void Fail(const std::string& rWhy) {
        mFailed = true;
        gFileFailed = true;
        // spdlog says "Failed writing to file PATH: REASON": the reason is what is new.
        const size_t colon = rWhy.rfind(": ");
        const std::string reason = colon == std::string::npos ? rWhy : rWhy.substr(colon + 2);
        std::fprintf(stderr, "innkeep: cannot write the log file %s: %s; the log goes to stderr only\n", mPath.c_str(),
                     reason.c_str());
        if (!mConsoleKept) mStderr = StderrSink();
    }

    std::shared_ptr<spdlog::sinks::sink> mFile;
    std::string mPath;
    bool mConsoleKept;
    bool mFailed = false;
    std::shared_ptr<spdlog::sinks::sink> mStderr;
};

/// The console copy of a headless run: stdout, or stderr once the log file has failed.
class ConsoleSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    ConsoleSink() : mErr(StderrSink()) { mOut->set_pattern("[%l] %v"); }

protected:
    void sink_it_(const spdlog::details::log_msg& rMsg) override { (gFileFailed ? mErr : mOut)->log(rMsg); }
    void flush_() override {
        mOut->flush();
        mErr->flush();
    }

private:
    std::shared_ptr<spdlog::sinks::sink> mOut = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> mErr;
};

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

/// The rotating file sink for rPath, or why it cannot be opened.
std::shared_ptr<spdlog::sinks::sink> OpenFile(const std::string& rPath, const Options& o, std::string& rError) {
    std::error_code ec;
    const std::filesystem::path p(rPath);
    if (std::filesystem::is_directory(p, ec)) {
        rError = "it is a directory";
        return nullptr;
    }
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(rPath, o.maxFileBytes, o.maxFiles);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        return std::make_shared<FoldingSink>(std::make_shared<FileOrStderrSink>(file, rPath, o.toStdout));
    } catch (const spdlog::spdlog_ex& e) {
        rError = ec ? ec.message() : e.what();
        return nullptr;
    }
}

}  // namespace

std::string Configure(const Options& o) {
    auto& sinks = Instance()->sinks();
    sinks.clear();
    sinks.push_back(TailSink());
    gFileFailed = false;
    std::string error;
    bool toStderr = false;
    if (!o.filePath.empty()) {
        if (auto file = OpenFile(o.filePath, o, error)) {
            sinks.push_back(file);
        } else {
            error = "cannot write the log file " + o.filePath + ": " + error;
            toStderr = true;
        }
    }
    if (toStderr) {
        // The pattern goes on the sink that writes: the folding one passes messages on.
        sinks.push_back(std::make_shared<FoldingSink>(StderrSink()));
    } else if (o.toStdout) {
        // Folded as the file is: a line written every step (the guest count while the hotel
        // is full) costs a headless run one write a run of it, not one a step.
        sinks.push_back(std::make_shared<FoldingSink>(std::make_shared<ConsoleSink>()));
    }
    Instance()->flush_on(spdlog::level::info);
    return error;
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

void Flush() {
    for (auto& s : Instance()->sinks())
        if (auto folding = std::dynamic_pointer_cast<FoldingSink>(s)) folding->EndRun();
    Instance()->flush();
}

}  // namespace engine::log
