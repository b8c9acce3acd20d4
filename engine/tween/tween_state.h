#pragma once
/// The inner state of one tween, shared by the manager and the tween's handles, and its
/// timing: delay, duration, loops, ease and callbacks. Each kind of tween (move, rotate,
/// scale, value) says how to read its start and how to apply a progress.
#include <functional>

#include "engine/scene/object.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenState {
public:
    /// rTarget: the object the tween acts on; the tween ends quietly once it is gone. Empty: none.
    TweenState(float rDuration, Handle<Object> rTarget);
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    /// Neither completed nor killed, and its target (if any) still alive.
    bool IsActive() const { return mActive && !TargetGone(); }
    /// The object the tween acts on, or null (none, or gone).
    Object* Target() const { return mTarget.GetObject(); }

    void SetEase(Ease rEase) { mEase = rEase; }
    /// Seconds before the tween starts; only before it has started.
    void SetDelay(float rSeconds);
    /// rCount loops (-1: endless).
    void SetLoops(int rCount, LoopType rType);
    void SetOnComplete(std::function<void()> rCallback) { mOnComplete = std::move(rCallback); }
    void SetOnUpdate(std::function<void()> rCallback) { mOnUpdate = std::move(rCallback); }

    /// One update of rDeltaTime seconds of game time; completes the tween on the update at
    /// which its elapsed time reaches its total duration.
    void Advance(float rDeltaTime);
    /// Ends the tween; with rComplete it first jumps to its final value and completes.
    void Kill(bool rComplete);
    /// Drops callbacks and setters (they may hold handles of this very tween). The manager
    /// calls it once the tween has ended and left its lists, never from inside a callback.
    virtual void Release();

protected:
    /// Reads the start value from the target (when the tween starts).
    virtual void Capture() = 0;
    /// Applies the value at eased progress rEased (0: start, 1: end; may overshoot).
    virtual void Apply(float rEased) = 0;
    /// Applies exactly the end value (rEnd) or the start value.
    virtual void ApplyExact(bool rEnd) = 0;

private:
    bool TargetGone() const;
    /// The value the last loop ends on: the start after an even count of yoyo loops.
    bool EndsAtEnd() const;
    void Start();
    /// Ends the tween and calls OnComplete; rApply: sets the final value first.
    void Complete(bool rApply);
    void CallOnUpdate();

    Handle<Object> mTarget;
    bool mHasTarget;
    float mDuration;
    float mDelayLeft = 0;
    float mElapsed = 0;  // seconds since the start, summed in float
    Ease mEase = Ease::OutQuad;
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    bool mActive = true;
    bool mStarted = false;
    std::function<void()> mOnComplete;
    std::function<void()> mOnUpdate;
};

}  // namespace engine
