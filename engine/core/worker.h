#pragma once
/// A thread of its own that runs one job at a time beside the caller: Start hands it a job,
/// Wait returns once the job is done (and throws what the job threw). Between jobs it stays
/// awake a little (jobs of a fixed step follow each other closely), then sleeps. A process
/// that may run on one core only runs the jobs on the caller's thread as they are started.
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <thread>

namespace engine {

class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Runs rJob on the worker's thread. The previous job must have been waited for.
    void Start(std::function<void()> rJob);
    /// Blocks until the job given to Start is done; does nothing when none is running.
    void Wait();
    /// Whether the jobs run on a thread of their own (else on the caller's, one core only).
    bool RunsBeside() const { return mThread.joinable(); }
    /// A job was started and not yet waited for.
    bool Busy() const {
        const int s = mState.load(std::memory_order_acquire);
        return s == kPosted || s == kDone;
    }

private:
    enum : int { kIdle, kPosted, kDone, kQuit };
    void Run();

    std::function<void()> mJob;
    std::chrono::steady_clock::time_point mStarted;  // when the job was given
    // How long the last job took on the thread, in nanoseconds (written as a job ends, read by
    // a caller that may be waiting for the next).
    std::atomic<long long> mLastJobNs{0};
    std::exception_ptr mError;
    std::atomic<int> mState{kIdle};
    std::thread mThread;
};

}  // namespace engine
