#pragma once
/// HandRig: the cartoon hand's own poses. The hand is a palm with five fingers, each a node
/// turning at its knuckle (the thumb turns inwards across the palm); every gesture trigger of
/// the hand's animator names a pose: how far each finger curls (0 straight, 1 into the fist),
/// how the wrist tilts, and whether the hand taps forward (PushButton, GunShoot). The fingers
/// ease to the pose of the trigger fired last.
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

struct HandPose {
    /// Thumb, index, middle, ring, little finger: 0 straight, 1 curled.
    std::array<float, 5> curl{};
    /// Wrist tilt, degrees about the hand's x (positive: fingertips forward).
    float tilt = 0;
    /// Spread of the straight fingers, degrees.
    float spread = 0;
    /// Taps forward and back (a press).
    bool tap = false;
};

class HandRig : public engine::Component {
public:
    /// Degrees a finger turns when fully curled.
    static constexpr float kCurlDegrees = 150.0f;
    /// How fast the fingers ease to a pose (per second).
    static constexpr float kEaseRate = 14.0f;
    /// One tap: forward and back, seconds.
    static constexpr float kTapPeriod = 0.6f;

    /// The five finger knuckles, thumb first.
    std::vector<engine::Handle<engine::Node>> fingers;
    /// The node that tilts and taps (the palm with its fingers).
    engine::Handle<engine::Node> wrist;

    static void DeclareFields(engine::FieldList<HandRig>& f) {
        f.Field("fingers", &HandRig::fingers).Field("wrist", &HandRig::wrist);
    }

    /// The pose of a gesture name; "Idle" (a relaxed open hand) for one it does not know.
    static HandPose PoseOf(const std::string& rGesture);
    /// The gesture shown now.
    const std::string& Gesture() const { return mGesture; }
    /// How far each finger is curled now.
    const std::array<float, 5>& Curls() const { return mCurl; }

    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Animator> mAnimator;
    std::string mGesture = "Idle";
    double mGestureStart = 0;
    std::array<float, 5> mCurl{};
    float mTilt = 0, mSpread = 0;
    engine::Vec3 mWristRest{0, 0, 0};
};
