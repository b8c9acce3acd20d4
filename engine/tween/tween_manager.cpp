/// The tween manager: making tweens, the update, kills; and the handle's forwarding.
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/tween/tween_kinds.h"
#include "engine/tween/tween_state.h"

namespace engine {

// --- handle ---

bool TweenHandle::IsActive() const {
    // The handle shares ownership of the state, so this can still be asked after the manager has
    // dropped the tween. It turns false as soon as the target is gone, without waiting for an
    // Update.
    return mState && mState->IsActive();
}

// Needs no IsActive check, since the state ignores a kill once it has ended. The manager's lists
// keep the entry until the next Prune.
void TweenHandle::Kill(bool rComplete) {
    if (mState) mState->Kill(rComplete);
}

// The returned copy shares the same state, so a chain configures one tween. Changing the ease of a
// running tween can make its value jump on the next update.
TweenHandle TweenHandle::SetEase(Ease rEase) {
    if (IsActive()) mState->SetEase(rEase);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float rSeconds) {
    if (IsActive()) mState->SetDelay(rSeconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int rCount, LoopType rType) {
    if (IsActive()) mState->SetLoops(rCount, rType);
    return *this;
}

// The check matters after Prune has released the state: a callback stored then would not be
// dropped again, and one that captures this handle would keep the state alive in a cycle.
TweenHandle TweenHandle::OnComplete(std::function<void()> rCallback) {
    if (IsActive()) mState->SetOnComplete(std::move(rCallback));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> rCallback) {
    if (IsActive()) mState->SetOnUpdate(std::move(rCallback));
    return *this;
}

// --- manager ---

TweenManager::TweenManager() = default;

// KillAll marks the tweens as ended, which lets Prune release them. Without that, a callback
// holding its own tween's handle would keep the state alive after the manager.
TweenManager::~TweenManager() {
    KillAll();
    Prune();
}

// New tweens go to mPending, not mTweens, so one made inside a callback cannot reallocate the
// vector Update is walking. List and handle then share the state.
TweenHandle TweenManager::Add(std::shared_ptr<TweenState> rState) {
    mPending.push_back(rState);
    return TweenHandle(std::move(rState));
}

TweenHandle TweenManager::Move(Node* rNode, Vec3 rTo, float rDuration) {
    // A null node gives an empty handle, on which chained setters do nothing.
    if (!rNode) return {};
    return Add(std::make_shared<MoveTween>(rNode, rTo, rDuration, false));
}

TweenHandle TweenManager::MoveLocal(Node* rNode, Vec3 rTo, float rDuration) {
    if (!rNode) return {};
    return Add(std::make_shared<MoveTween>(rNode, rTo, rDuration, true));
}

namespace {

std::shared_ptr<TweenState> MakeRotate(Node* rNode, Vec3 rToDegrees, float rDuration, RotateMode rMode,
                                       bool rLocal) {
    if (rMode == RotateMode::FullAngles)
        return std::make_shared<EulerTween>(rNode, rToDegrees, rDuration, rLocal);
    // Slerp takes the short way: from 0 to 350 degrees about one axis it turns 10 degrees
    // backward, where EulerTween would turn 350 forward.
    return std::make_shared<SlerpTween>(rNode, EulerDegrees(rToDegrees), rDuration, rLocal);
}

std::shared_ptr<TweenState> MakeRotate(Node* rNode, Quat rTo, float rDuration, RotateMode rMode,
                                       bool rLocal) {
    // A quaternion carries no count of turns, so the goal is whatever angles are read back from
    // it. Tidying turns about 359.9995 into -0.0005, which avoids a nearly full extra turn.
    if (rMode == RotateMode::FullAngles)
        return std::make_shared<EulerTween>(rNode, TidyEuler(ToEulerDegrees(glm::normalize(rTo))), rDuration,
                                            rLocal);
    return std::make_shared<SlerpTween>(rNode, rTo, rDuration, rLocal);
}

}  // namespace

TweenHandle TweenManager::Rotate(Node* rNode, Vec3 rToDegrees, float rDuration, RotateMode rMode) {
    if (!rNode) return {};
    return Add(MakeRotate(rNode, rToDegrees, rDuration, rMode, false));
}

TweenHandle TweenManager::Rotate(Node* rNode, Quat rTo, float rDuration, RotateMode rMode) {
    if (!rNode) return {};
    return Add(MakeRotate(rNode, rTo, rDuration, rMode, false));
}

TweenHandle TweenManager::RotateLocal(Node* rNode, Vec3 rToDegrees, float rDuration, RotateMode rMode) {
    if (!rNode) return {};
    return Add(MakeRotate(rNode, rToDegrees, rDuration, rMode, true));
}

TweenHandle TweenManager::RotateLocal(Node* rNode, Quat rTo, float rDuration, RotateMode rMode) {
    if (!rNode) return {};
    return Add(MakeRotate(rNode, rTo, rDuration, rMode, true));
}

TweenHandle TweenManager::Scale(Node* rNode, Vec3 rTo, float rDuration) {
    if (!rNode) return {};
    return Add(std::make_shared<ScaleTween>(rNode, rTo, rDuration));
}

// With an empty rTarget nothing but completion or a kill ends the tween, so whatever rSetter
// refers to must live that long.
TweenHandle TweenManager::Value(float rFrom, float rTo, float rDuration, std::function<void(float)> rSetter,
                                Handle<Object> rTarget) {
    return Add(std::make_shared<ValueTween<float>>(rFrom, rTo, rDuration, std::move(rSetter), rTarget));
}

TweenHandle TweenManager::Value(Vec2 rFrom, Vec2 rTo, float rDuration, std::function<void(Vec2)> rSetter,
                                Handle<Object> rTarget) {
    return Add(std::make_shared<ValueTween<Vec2>>(rFrom, rTo, rDuration, std::move(rSetter), rTarget));
}

TweenHandle TweenManager::Value(Vec3 rFrom, Vec3 rTo, float rDuration, std::function<void(Vec3)> rSetter,
                                Handle<Object> rTarget) {
    return Add(std::make_shared<ValueTween<Vec3>>(rFrom, rTo, rDuration, std::move(rSetter), rTarget));
}

TweenHandle TweenManager::Value(Color rFrom, Color rTo, float rDuration, std::function<void(Color)> rSetter,
                                Handle<Object> rTarget) {
    return Add(std::make_shared<ValueTween<Color>>(rFrom, rTo, rDuration, std::move(rSetter), rTarget));
}

void TweenManager::Update(float rDeltaTime) {
    if (mUpdating) return;  // an Update from inside a callback
    // Tweens that ended between updates leave first, so a pending one killed before its start
    // never joins mTweens.
    Prune();
    // Tweens made so far join now; those made by callbacks below wait for the next update.
    mTweens.insert(mTweens.end(), mPending.begin(), mPending.end());
    mPending.clear();
    mUpdating = true;
    // By index: nothing is added to or removed from mTweens until the loop is over.
    for (size_t i = 0; i < mTweens.size(); ++i) {
        auto state = mTweens[i];  // kept alive through its callbacks
        state->Advance(rDeltaTime);
    }
    mUpdating = false;
    // Drops what ended during the loop now, so that its callbacks and their captures do not linger
    // until the next update.
    Prune();
}

// Only here and from the destructor: a kill may come from inside a setter that is running.
void TweenManager::Prune() {
    // IsActive is also false when the target is gone, so such tweens leave without having been
    // killed. Release is needed besides the erase because a handle elsewhere may keep the state,
    // and with it the captures, alive.
    auto ended = [](const std::shared_ptr<TweenState>& s) {
        if (s->IsActive()) return false;
        s->Release();
        return true;
    };
    std::erase_if(mTweens, ended);
    std::erase_if(mPending, ended);
}

// Kill(false) runs no callbacks, so the lists cannot change during these loops. Entries stay until
// the next Prune; called from inside an Update, the remaining ones return from Advance at once.
void TweenManager::KillAll() {
    for (size_t i = 0; i < mTweens.size(); ++i) mTweens[i]->Kill(false);
    for (size_t i = 0; i < mPending.size(); ++i) mPending[i]->Kill(false);
}

void TweenManager::KillTarget(Object* rTarget, bool rComplete) {
    // Without this, null would match every value tween that has no target, because their Target()
    // is null too.
    if (!rTarget) return;
    // Copies: completing may run callbacks that make or kill tweens.
    auto all = mTweens;
    // Tweens made by the completions below are not in the copy, so they survive even when they act
    // on rTarget.
    all.insert(all.end(), mPending.begin(), mPending.end());
    for (auto& s : all)
        if (s->Target() == rTarget) s->Kill(rComplete);
}

// Filters rather than adding the list sizes, because ended tweens remain listed until the next
// Prune.
int TweenManager::ActiveCount() const {
    auto active = [](const std::shared_ptr<TweenState>& s) { return s->IsActive(); };
    return static_cast<int>(std::count_if(mTweens.begin(), mTweens.end(), active) +
                            std::count_if(mPending.begin(), mPending.end(), active));
}

}  // namespace engine
