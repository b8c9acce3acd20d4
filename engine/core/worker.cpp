#include "engine/core/worker.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {
namespace {

// How long a waiting side looks before it sleeps: the jobs of fixed steps follow each other
// within a fraction of a millisecond when the game runs flat out, and a sleep and a wake-up
// cost more than that (and the kernel's time besides).
constexpr auto kLookFor = std::chrono::microseconds(300);
// The caller waiting for a job looks for as long as the last one took, up to this: a job that
// runs longer than the look (a big crowd's step) would else cost a wake-up each time, tens of
// microseconds on a busy machine, while the caller has nothing else to do.
constexpr auto kLongestLook = std::chrono::microseconds(2000);

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// The cores this process may run on (a process pinned to some has fewer than the machine).
unsigned CoresToRunOn() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;  // the browser build has one thread: no other can be started
#elif defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

// Waits while rState holds rValue: looks for rLook, then sleeps until it changes.
int AwaitChange(const std::atomic<int>& rState, int rValue, std::chrono::nanoseconds rLook) {
    const auto until = std::chrono::steady_clock::now() + rLook;
    for (int i = 0; rLook.count() > 0; ++i) {
        const int now = rState.load(std::memory_order_acquire);
        if (now != rValue) return now;
        Relax();
        if (i % 32 == 31 && std::chrono::steady_clock::now() > until) break;
    }
    int now = rState.load(std::memory_order_acquire);
    while (now == rValue) {
        rState.wait(rValue, std::memory_order_acquire);
        now = rState.load(std::memory_order_acquire);
    }
    return now;
}

}  // namespace

Worker::Worker() {
    // On a single core a thread beside the caller only takes turns with it, at a cost: the
    // jobs run on the caller's thread as they are started.
    if (CoresToRunOn() > 1) mThread = std::thread([this] { Run(); });
}

Worker::~Worker() {
    try {
        Wait();
    } catch (...) {
        // Nobody is left to hear of a job that failed as its worker goes.
    }
    if (!mThread.joinable()) return;
    mState.store(kQuit, std::memory_order_release);
    mState.notify_all();
    mThread.join();
}

void Worker::Start(std::function<void()> rJob) {
    assert(!Busy() && "Worker::Start: the last job was not waited for");
    if (!mThread.joinable()) {
        try {
            rJob();
        } catch (...) {
            mError = std::current_exception();
        }
        mState.store(kDone, std::memory_order_release);
        return;
    }
    mJob = std::move(rJob);
    mStarted = std::chrono::steady_clock::now();
    mState.store(kPosted, std::memory_order_release);
    mState.notify_all();
}

void Worker::Wait() {
    int s = mState.load(std::memory_order_acquire);
    if (s == kPosted) {
        // Looks until the job is as old as the last one was when it ended, and a little more.
        const auto old = std::chrono::steady_clock::now() - mStarted;
        const std::chrono::nanoseconds last(mLastJobNs.load(std::memory_order_relaxed));
        const auto look = std::clamp<std::chrono::nanoseconds>(last + kLookFor - old, kLookFor, kLongestLook);
        s = AwaitChange(mState, kPosted, look);
    }
    if (s != kDone) return;
    mState.store(kIdle, std::memory_order_release);
    mState.notify_all();
    if (mError) std::rethrow_exception(std::exchange(mError, nullptr));
}

void Worker::Run() {
    // Looking out for the next job pays only while jobs come close together (a game running flat
    // out); in a window they come a frame apart, and the looking would take a core from the
    // renderer's threads. So the worker looks only if the last job came within the look's time.
    bool look = true;
    for (;;) {
        const auto from = std::chrono::steady_clock::now();
        int s = mState.load(std::memory_order_acquire);
        while (s == kIdle || s == kDone)
            s = AwaitChange(mState, s, look ? std::chrono::nanoseconds(kLookFor) : std::chrono::nanoseconds(0));
        look = std::chrono::steady_clock::now() - from < kLookFor;
        if (s == kQuit) return;
        try {
            mJob();
        } catch (...) {
            mError = std::current_exception();
        }
        mJob = nullptr;
        mLastJobNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - mStarted)
                             .count(),
                         std::memory_order_relaxed);
        mState.store(kDone, std::memory_order_release);
        mState.notify_all();
    }
}

}  // namespace engine
