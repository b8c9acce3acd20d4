/*
 * Turns animator triggers into a named gesture, looks up that gesture's pose and eases curl, tilt
 * and spread towards it every frame before writing them to the finger and wrist nodes. The gesture
 * persists until another known trigger replaces it. Taps are added on top of the eased values, as
 * an offset from the wrist position recorded in Start.
 */
#include "game/effects/hand_rig.h"

#include <cmath>
#include <map>

#include "engine/app/runtime.h"
#include "game/effects/hand_animations.h"

HandPose HandRig::PoseOf(const std::string& rGesture) {
    // curl: thumb, index, middle, ring, little.
    static const std::map<std::string, HandPose, std::less<>> kPoses{
        {"Idle", {{0.2f, 0.15f, 0.2f, 0.25f, 0.3f}, 0, 4, false}},
        {"Natural", {{0.3f, 0.3f, 0.35f, 0.4f, 0.45f}, 5, 2, false}},
        {"Point", {{0.8f, 0.0f, 1.0f, 1.0f, 1.0f}, 10, 0, false}},
        {"PushButton", {{0.8f, 0.0f, 1.0f, 1.0f, 1.0f}, 25, 0, true}},
        {"GrabLarge", {{0.45f, 0.5f, 0.5f, 0.5f, 0.5f}, 0, 6, false}},
        {"GrabSmall", {{0.6f, 0.7f, 0.7f, 0.75f, 0.8f}, 0, 0, false}},
        {"GrabStickUp", {{0.7f, 0.85f, 0.85f, 0.85f, 0.85f}, -15, 0, false}},
        {"GrabStickFront", {{0.7f, 0.85f, 0.85f, 0.85f, 0.85f}, 30, 0, false}},
        {"ThumbUp", {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 0, 0, false}},
        {"Fist", {{0.9f, 1.0f, 1.0f, 1.0f, 1.0f}, 0, 0, false}},
        {"Gun", {{0.0f, 0.0f, 0.0f, 1.0f, 1.0f}, 0, 0, false}},
        {"GunShoot", {{0.5f, 0.0f, 0.0f, 1.0f, 1.0f}, -20, 0, true}},
        {"Spread", {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 14, false}},
        {"MiddleFinger", {{0.9f, 1.0f, 0.0f, 1.0f, 1.0f}, 0, 0, false}},
        {"Peace", {{0.9f, 0.0f, 0.0f, 1.0f, 1.0f}, 0, 10, false}},
        {"OK", {{0.6f, 0.65f, 0.0f, 0.0f, 0.0f}, 0, 8, false}},
        {"Phone", {{0.0f, 1.0f, 1.0f, 1.0f, 0.0f}, 0, 0, false}},
        {"Rock", {{0.9f, 0.0f, 1.0f, 1.0f, 0.0f}, 0, 6, false}},
        {"Number3", {{0.9f, 0.0f, 0.0f, 0.0f, 1.0f}, 0, 6, false}},
        {"Number4", {{0.9f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 6, false}},
    };
    auto it = kPoses.find(rGesture);
    return it == kPoses.end() ? kPoses.at("Idle") : it->second;
}

void HandRig::Start() {
    mAnimator = GetComponent<engine::Animator>();
    // Update sets the wrist to this position plus the tap offset, so taps do not add up into a
    // drift.
    if (wrist) mWristRest = wrist->LocalPosition();
    // The fingers begin in their pose instead of curling into it from straight; tilt and spread
    // still ease from 0.
    mCurl = PoseOf(mGesture).curl;
}

void HandRig::Update() {
    const engine::Time& time = engine::GetTime();
    if (mAnimator) {
        // The trigger fired last wins; the rig consumes every trigger it has read.
        const std::string& last = mAnimator->LastTrigger();
        // Runs through the whole list even after a match, so that no older trigger stays set for a
        // later frame.
        for (const auto& [key, trigger] : handanimations::kGestureKeys) {
            if (!mAnimator->IsTriggerSet(trigger)) continue;
            mAnimator->ResetTrigger(trigger);
            if (trigger == last) {
                mGesture = std::string(trigger);
                // Restarts the tap cycle, even when the same gesture is fired again.
                mGestureStart = time.time;
            }
        }
    }
    const HandPose pose = PoseOf(mGesture);
    // Exponential easing does not depend on the frame rate: at 60 frames a second k is about 0.21,
    // and two such steps cover as much as one step at 30.
    const float k = 1.0f - std::exp(-kEaseRate * time.deltaTime);
    for (size_t i = 0; i < mCurl.size(); ++i) mCurl[i] += (pose.curl[i] - mCurl[i]) * k;
    mTilt += (pose.tilt - mTilt) * k;
    mSpread += (pose.spread - mSpread) * k;

    for (size_t i = 0; i < fingers.size() && i < mCurl.size(); ++i) {
        engine::Node* finger = fingers[i].Get();
        if (!finger) continue;
        if (i == 0) {
            // The thumb folds in across the palm.
            finger->SetLocalEulerAngles({mCurl[0] * 40.0f, 0, -30.0f + mCurl[0] * 75.0f});
        } else {
            // Centres the four fingers around 0: i = 1 to 4 gives -1.5, -0.5, 0.5 and 1.5 times
            // the spread, so a spread of 14 fans them from -21 to 21 degrees.
            const float fan = (static_cast<float>(i) - 2.5f) * mSpread;
            finger->SetLocalEulerAngles({mCurl[i] * kCurlDegrees, 0, -fan});
        }
    }
    if (wrist) {
        float push = 0;
        if (pose.tap) {
            const float phase =
                std::fmod(static_cast<float>(time.time - mGestureStart), kTapPeriod) / kTapPeriod;
            // Rises smoothly from 0 to 1 and back in each period, repeating while the gesture
            // lasts. Halfway, at 0.3 s, push is 1: the wrist tilts 18 degrees further and moves by
            // (0, -0.25, 0.2).
            push = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
        }
        wrist->SetLocalEulerAngles({mTilt + push * 18.0f, 0, 0});
        wrist->SetLocalPosition(mWristRest + engine::Vec3(0, -0.25f * push, 0.2f * push));
    }
}

ENGINE_COMPONENT(HandRig);
