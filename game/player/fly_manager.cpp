#include "game/player/fly_manager.h"

#include <utility>

#include "engine/core/time.h"

ENGINE_COMPONENT(FlyManager);

FlyState::FlyState(engine::Node* rMTarget, engine::Vec3 rOriPos, engine::Vec3 rMidPos, engine::Vec3 rEndPos,
                   std::function<void()> rFinishFlyCallback, float rTotalTime)
    : mTarget(rMTarget),
      mOriPos(rOriPos),
      mMidPos(rMidPos),
      mEndPos(rEndPos),
      mFinishFlyCallback(std::move(rFinishFlyCallback)),
      mFlySpeed(1.0f / rTotalTime) {}

void FlyState::UpdateFlyState() {
    // Counted in float on purpose: a 0.3 s flight reaches 0.99999994 after 15 steps and lands
    // on the 16th.
    mTicker += mFlySpeed * engine::Time::kFixedDeltaTime;
    if (engine::Node* target = mTarget.Get()) target->SetPosition(Bezier());
    if (mTicker > 1.0f) {
        isFlying = false;
        if (mFinishFlyCallback) mFinishFlyCallback();
    }
}

engine::Vec3 FlyState::Bezier() const {
    // De Casteljau; t is not clamped, so the last step lies just past the end point.
    const float t = mTicker;
    const float u = 1.0f - t;
    return u * (u * mOriPos + t * mMidPos) + t * (u * mMidPos + t * mEndPos);
}

void FlyManager::AddFlyObj(engine::Node* rTarget, engine::Vec3 rOriPos, engine::Vec3 rMidPos,
                           engine::Vec3 rEndPos, float rTotalTime, std::function<void()> rFinishFlyCallback) {
    mFlyStateList.push_back(std::make_unique<FlyState>(rTarget, rOriPos, rMidPos, rEndPos,
                                                       std::move(rFinishFlyCallback), rTotalTime));
}

void FlyManager::FixedUpdate() {
    // Backwards: flights that landing callbacks add go to the end and wait for the next step,
    // and removing a finished flight only shifts flights already visited.
    for (size_t i = mFlyStateList.size(); i-- > 0;) {
        if (mFlyStateList[i]->isFlying) {
            mFlyStateList[i]->UpdateFlyState();
        } else {
            mFlyStateList.erase(mFlyStateList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
