/// Timing of one tween: delay, elapsed time, loops, completion and kill.
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

// mHasTarget is recorded now because a handle to a dead object later gives null just as an empty
// one does; TargetGone needs to tell them apart. A negative duration becomes 0.
TweenState::TweenState(float rDuration, Handle<Object> rTarget)
    : mTarget(rTarget), mHasTarget(rTarget.GetObject() != nullptr), mDuration(std::max(rDuration, 0.0f)) {}

bool TweenState::TargetGone() const {
    if (!mHasTarget) return false;
    const Object* o = mTarget.GetObject();
    return !o || o->IsDestroyPending();
}

// Two yoyo loops end at the start value, three at the end value.
bool TweenState::EndsAtEnd() const {
    return !(mLoopType == LoopType::Yoyo && mLoops > 0 && mLoops % 2 == 0);
}

void TweenState::SetDelay(float rSeconds) {
    if (mActive && !mStarted) mDelayLeft = std::max(rSeconds, 0.0f);
}

void TweenState::SetLoops(int rCount, LoopType rType) {
    if (!mActive) return;
    // Any negative count becomes -1 (endless), and 0 becomes 1.
    mLoops = rCount < 0 ? -1 : std::max(rCount, 1);
    mLoopType = rType;
}

void TweenState::Start() {
    mStarted = true;
    Capture();
}

void TweenState::CallOnUpdate() {
    if (!mOnUpdate) return;
    auto callback = mOnUpdate;  // the callback may replace itself
    callback();
}

void TweenState::Advance(float rDeltaTime) {
    if (!mActive) return;
    if (TargetGone()) {
        mActive = false;  // ends quietly
        return;
    }
    float dt = std::max(rDeltaTime, 0.0f);
    if (!mStarted) {
        if (mDelayLeft > 0) {
            mDelayLeft -= dt;
            if (mDelayLeft > 0) return;
            // With 0.1 s of delay left and an update of 0.25 s, mDelayLeft is -0.15, so the tween
            // itself advances by 0.15 s.
            dt = -mDelayLeft;  // what is left of this update after the delay
            mDelayLeft = 0;
        }
        Start();
    }
    mElapsed += dt;

    const bool endless = mLoops < 0;
    // The zero-duration test also protects the divisions by mDuration below. An endless tween of
    // zero duration sets its end value on each update and does not complete.
    if (mDuration <= 0 || (!endless && mElapsed >= mDuration * static_cast<float>(mLoops))) {
        ApplyExact(endless || EndsAtEnd());
        if (!mActive) return;  // killed by the setter
        CallOnUpdate();
        if (mActive && !endless) Complete(false);
        return;
    }
    if (endless && mElapsed >= 2 * mDuration)
        mElapsed = std::fmod(mElapsed, 2 * mDuration);  // keeps yoyo parity

    int loop = static_cast<int>(std::floor(mElapsed / mDuration));
    // Rounding in the division could otherwise yield a loop past the last one. For a 1 s yoyo at
    // 1.25 s, loop is 1 and t 0.25, so the ease is evaluated at 0.75.
    if (!endless) loop = std::min(loop, mLoops - 1);
    const float t = std::clamp((mElapsed - static_cast<float>(loop) * mDuration) / mDuration, 0.0f, 1.0f);
    const bool backward = mLoopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(EaseValue(mEase, backward ? 1 - t : t));
    if (mActive) CallOnUpdate();
}

void TweenState::Complete(bool rApply) {
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    mActive = false;  // a kill from the setter or the callback is a no-op from here
    if (rApply) ApplyExact(EndsAtEnd() || mLoops < 0);
    if (onComplete) onComplete();
}

void TweenState::Kill(bool rComplete) {
    if (!mActive) return;
    if (!rComplete || TargetGone()) {
        mActive = false;
        return;
    }
    // A tween killed before its start must still capture: an even yoyo count finishes on the start
    // value.
    if (!mStarted) Start();
    Complete(true);
}

void TweenState::Release() {
    mOnComplete = nullptr;
    mOnUpdate = nullptr;
}

}  // namespace engine
