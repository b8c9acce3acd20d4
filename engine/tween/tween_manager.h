#pragma once
/// The tween manager: node move / rotate / scale and value tweens over game time, with a
/// chainable handle:
///
///   TweenHandle h = Tweens().Move(node, {0, 1, 0}, 0.4f).SetEase(Ease::OutBack)
///                       .SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
///
/// A new tween starts on the next Update (that is when a node tween reads its start value);
/// it completes on the update at which its elapsed time (summed in float) reaches its
/// duration times its loops, sets its exact final value, then calls OnComplete. A tween
/// whose node or target object is destroyed (or about to be) ends quietly. Killing tweens
/// and making new ones from inside callbacks is safe.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Node;
class TweenState;

/// A small value naming one tween. It stays valid after the tween has ended: IsActive() is
/// then false and the setters do nothing. A default-constructed handle names no tween.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    /// Ends the tween; with rComplete it first jumps to its final value and calls OnComplete.
    void Kill(bool rComplete = false);

    TweenHandle SetEase(Ease rEase);
    /// Seconds before it starts; has no effect once it has started.
    TweenHandle SetDelay(float rSeconds);
    /// rCount loops (1 by default; -1: endless, which never completes by itself).
    TweenHandle SetLoops(int rCount, LoopType rType = LoopType::Restart);
    /// Called once, after the last loop.
    TweenHandle OnComplete(std::function<void()> rCallback);
    /// Called after every update that changed the value.
    TweenHandle OnUpdate(std::function<void()> rCallback);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    explicit TweenHandle(std::shared_ptr<TweenState> rState) : mState(std::move(rState)) {}
    std::shared_ptr<TweenState> mState;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- node tweens (start read when the tween starts) ---
    TweenHandle Move(Node* rNode, Vec3 rTo, float rDuration);
    TweenHandle MoveLocal(Node* rNode, Vec3 rTo, float rDuration);
    /// To Euler angles in degrees (world rotation).
    TweenHandle Rotate(Node* rNode, Vec3 rToDegrees, float rDuration,
                       RotateMode rMode = RotateMode::Shortest);
    TweenHandle Rotate(Node* rNode, Quat rTo, float rDuration, RotateMode rMode = RotateMode::Shortest);
    TweenHandle RotateLocal(Node* rNode, Vec3 rToDegrees, float rDuration,
                            RotateMode rMode = RotateMode::Shortest);
    TweenHandle RotateLocal(Node* rNode, Quat rTo, float rDuration, RotateMode rMode = RotateMode::Shortest);
    /// Local scale.
    TweenHandle Scale(Node* rNode, Vec3 rTo, float rDuration);
    TweenHandle Scale(Node* rNode, float rTo, float rDuration) { return Scale(rNode, Vec3(rTo), rDuration); }

    // --- value tweens: from → to through a setter; stopped quietly when rTarget dies ---
    TweenHandle Value(float rFrom, float rTo, float rDuration, std::function<void(float)> rSetter,
                      Handle<Object> rTarget = {});
    TweenHandle Value(Vec2 rFrom, Vec2 rTo, float rDuration, std::function<void(Vec2)> rSetter,
                      Handle<Object> rTarget = {});
    TweenHandle Value(Vec3 rFrom, Vec3 rTo, float rDuration, std::function<void(Vec3)> rSetter,
                      Handle<Object> rTarget = {});
    TweenHandle Value(Color rFrom, Color rTo, float rDuration, std::function<void(Color)> rSetter,
                      Handle<Object> rTarget = {});

    /// Advances every tween by rDeltaTime seconds; completions run from here.
    void Update(float rDeltaTime);
    /// Ends every tween without completing it.
    void KillAll();
    /// Ends every tween acting on rTarget (a node, or the target of a value tween).
    void KillTarget(Object* rTarget, bool rComplete = false);
    /// Tweens neither completed nor killed (those not started yet included).
    int ActiveCount() const;

private:
    TweenHandle Add(std::shared_ptr<TweenState> rState);
    /// Drops the ended tweens (outside any update).
    void Prune();

    std::vector<std::shared_ptr<TweenState>> mTweens;
    std::vector<std::shared_ptr<TweenState>> mPending;  // made since the last update began
    bool mUpdating = false;
};

}  // namespace engine
