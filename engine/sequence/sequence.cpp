/*
 * Runs coroutines frame by frame. SequenceSet passes its Tick to the sequences it holds, and a
 * sequence awaiting a child passes it on, so only the innermost one counts down. Awaiters leave
 * their wait in the promise, where Tick reads it and Resume clears it.
 */
#include "engine/sequence/sequence.h"

#include <algorithm>
#include <utility>

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (mHandle) mHandle.destroy();
        mHandle = o.mHandle;
        o.mHandle = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (mHandle) mHandle.destroy();
}

void Sequence::Resume() {
    if (Done()) return;
    auto& p = mHandle.promise();
    p.waitRemaining = 0;
    p.resumeNextFrame = false;
    mHandle.resume();
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
}

void Sequence::await_suspend(HandleType rParent) {
    // The child runs at once up to its first wait; the parent follows it frame by frame.
    auto child = std::make_unique<Sequence>(std::move(*this));
    child->Resume();
    rParent.promise().child = std::move(child);
    rParent.promise().suspendFrame = SequenceClock::frame;
}

void Sequence::Tick(float rDeltaTime) {
    if (Done()) return;
    auto& p = mHandle.promise();
    if (p.child) {
        p.child->Tick(rDeltaTime);
        if (!p.child->Done()) return;
        // Goes before Resume: the body may await another sequence at once, and a later reset would
        // destroy that new child.
        p.child.reset();
        Resume();
        return;
    }
    if (p.suspendFrame == SequenceClock::frame) return;
    if (p.resumeNextFrame) {
        Resume();
        return;
    }
    // With frames of 0.02 s, Wait(0.05f) leaves 0.03, 0.01, then -0.01, and resumes on the third
    // counted tick.
    p.waitRemaining -= rDeltaTime;
    if (p.waitRemaining <= 0.0f) Resume();
}

void SequenceSet::Start(Sequence rSequence) {
    auto s = std::make_unique<Sequence>(std::move(rSequence));
    Sequence* raw = s.get();
    mRunning.push_back(std::move(s));
    const bool wasTicking = mTicking;
    mTicking = true;
    raw->Resume();
    mTicking = wasTicking;
    if (!mTicking && mStopRequested) StopAll();
}

void SequenceSet::StopAll() {
    // Destroying a coroutine while it runs is undefined, so Start or Tick carries the request out
    // afterwards.
    if (mTicking) {
        mStopRequested = true;
        return;
    }
    mStopRequested = false;
    mRunning.clear();
}

void SequenceSet::Tick(float rDeltaTime) {
    // Sequences started during this tick ran at once and wait for the next frame.
    mTicking = true;
    const size_t n = mRunning.size();
    // Goes by index up to the old size, since a running sequence may call Start and grow the
    // vector.
    for (size_t i = 0; i < n && !mStopRequested; ++i) mRunning[i]->Tick(rDeltaTime);
    mTicking = false;
    if (mStopRequested) {
        StopAll();
        return;
    }
    std::erase_if(mRunning, [](const std::unique_ptr<Sequence>& s) { return s->Done(); });
}

}  // namespace engine
