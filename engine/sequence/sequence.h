#pragma once
/// Timed sequences: C++20 coroutines owned by a component.
///
///   Sequence Slap() { mHand->SetActive(true); co_await Wait(0.3f); mHand->SetActive(false); }
///   StartSequence(Slap());
///
/// A started sequence runs at once up to its first co_await. `Wait(s)` resumes it on the first
/// frame at which at least s seconds of game time have passed since it waited (counted in
/// float, frame by frame, after Update); `NextFrame()` on the next frame. A sequence may
/// co_await another Sequence, which then runs to its end first. Sequences end with their owner.
#include "engine/core/coroutine.h"
#include <exception>
#include <memory>
#include <vector>

namespace engine {

/// The frame the sequences are in (counted up by the loop, across runtimes); a sequence that
/// suspends during frame N is first looked at again in frame N + 1.
struct SequenceClock {
    static inline long frame = 0;
};

class Sequence {
public:
    struct promise_type {
        float waitRemaining = 0;  // seconds still to wait
        bool resumeNextFrame = false;
        long suspendFrame = -1;  // the frame it suspended in: not resumed before the next
        std::exception_ptr error;
        std::unique_ptr<Sequence> child;  // a sequence being awaited

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(HandleType h) : mHandle(h) {}
    Sequence(Sequence&& o) noexcept : mHandle(o.mHandle) { o.mHandle = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Done() const { return !mHandle || mHandle.done(); }
    /// Runs until the next suspension (used by SequenceSet). Rethrows an error of the body.
    void Resume();
    /// One frame of rDeltaTime seconds: resumes the sequence if its wait is over.
    void Tick(float rDeltaTime);

    // Awaiting a sequence from another sequence.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(HandleType rParent);
    void await_resume() const noexcept {}

private:
    HandleType mHandle{};
};

/// Waits rSeconds of game time.
struct Wait {
    /// Written Wait(t) or Wait{t} (a constructor: clang 14 has no parenthesised aggregates).
    explicit Wait(float rSeconds) : seconds(rSeconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) const noexcept {
        h.promise().waitRemaining = seconds;
        h.promise().suspendFrame = SequenceClock::frame;
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) const noexcept {
        h.promise().resumeNextFrame = true;
        h.promise().suspendFrame = SequenceClock::frame;
    }
    void await_resume() const noexcept {}
};

/// The sequences of one owner.
class SequenceSet {
public:
    void Start(Sequence rSequence);
    void Tick(float rDeltaTime);
    /// Ends every sequence; from inside a running sequence it takes effect once it suspends.
    void StopAll();
    size_t Count() const { return mRunning.size(); }

private:
    std::vector<std::unique_ptr<Sequence>> mRunning;
    bool mTicking = false;
    bool mStopRequested = false;
};

}  // namespace engine
