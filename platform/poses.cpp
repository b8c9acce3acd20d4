/*
 * Turns an animator's parameters and trigger times into a Pose for drawing, with eased weights
 * kept per animator between frames. Evaluate reads the targets, moves the stored weights towards
 * them, advances the walk and spin angles, then returns either a body matrix or a door leaf.
 * EndFrame belongs after a frame's Evaluate calls, since it drops each state not evaluated since
 * its previous run. The limb and leaf functions keep no state.
 */
#include "platform/poses.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kWalkCyclesPerSecond = 2.1f;
constexpr float kSpinDegreesPerSecond = 420.0f;
constexpr float kBlendPerSecond = 9.0f;  // how fast a pose weight follows its target
constexpr float kHitSeconds = 0.35f;
constexpr float kSlapSeconds = 0.3f;
constexpr float kDoorOpenSeconds = 1.4f;  // open this long after the last "OpenDoor"
constexpr float kDoorAngle = 95.0f;

// Exponential easing, so the result does not depend on the frame rate: two steps of half the time
// land where one full step does. At 1/60 s a step covers about 14 % of the gap.
float Approach(float rValue, float rTarget, float rDelta) {
    const float k = 1.0f - std::exp(-kBlendPerSecond * rDelta);
    return rValue + (rTarget - rValue) * k;
}

// Lets a float parameter select a whole-numbered pose: 1.4 counts as 1, while 1.5 matches neither
// 1 nor 2.
bool Near(float a, float b) {
    return std::fabs(a - b) < 0.5f;
}

/// 0 → 1 → 0 over rSeconds after the trigger's last firing (0 outside).
float Pulse(const engine::Animator& rAnimator, std::string_view rTrigger, double rTime, float rSeconds) {
    if (rAnimator.TriggerCount(rTrigger) == 0) return 0;
    const double u = (rTime - rAnimator.TriggerTime(rTrigger)) / rSeconds;
    if (u < 0 || u >= 1) return 0;
    return std::sin(kPi * static_cast<float>(u));
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int LimbOf(std::string_view rName) {
    auto starts = [&](std::string_view p) {
        // The name must be longer than the prefix, so a bare "Arm" is no limb.
        return rName.size() > p.size() && IEquals(rName.substr(0, p.size()), p);
    };
    const int kind = starts("Arm") ? 1 : (starts("Leg") ? 2 : 0);
    if (!kind) return 0;
    std::string lower(rName);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Taken from the original spelling, so only a capital suffix counts: "ArmL" gives 1, "Arml"
    // gives 0.
    const char last = rName.back();
    if (lower.find("left") != std::string::npos || last == 'L') return kind;
    if (lower.find("right") != std::string::npos || last == 'R') return -kind;
    return 0;
}

int LeafOf(std::string_view rName) {
    if (rName == "Leaf" || rName == "LeafL") return 1;
    if (rName == "LeafR") return -1;
    return 0;
}

engine::Mat4 LeafTransform(const Pose& rPose, int rSide, float rWidth) {
    const float side = rSide < 0 ? -1.0f : 1.0f;
    if (rPose.doorSlide)  // into the wall beside the doorway, a little short of the full width
        return glm::translate(engine::Mat4(1.0f),
                              engine::Vec3(-side * 0.96f * rWidth * rPose.doorOpen, 0, 0));
    // Fully open, a single or left leaf has turned +95 degrees about y and a right leaf -95, so a
    // pair mirrors each other.
    return glm::rotate(engine::Mat4(1.0f), glm::radians(side * kDoorAngle * rPose.doorOpen),
                       engine::Vec3(0, 1, 0));
}

Pose PoseAnimator::Evaluate(const engine::Animator& rAnimator, double rTime, float rDelta) {
    State& s = mStates[&rAnimator];
    const float index = rAnimator.GetFloat("AniIndex");
    const float walkT = rAnimator.GetBool("Run") || Near(index, 1) ? 1.0f : 0.0f;
    const float sitT = rAnimator.GetBool("Sit") || Near(index, 2) ? 1.0f : 0.0f;
    const float spinT = Near(index, 3) ? 1.0f : 0.0f;
    const float lieT = Near(index, 5) ? 1.0f : 0.0f;
    const float lazeT = rAnimator.GetBool("Laze") ? 1.0f : 0.0f;
    const bool door = rAnimator.rig == "Door" || rAnimator.TriggerCount("OpenDoor") > 0;
    // Firing the trigger again restarts the open period, as only its last time is compared.
    const bool doorOpen = rAnimator.TriggerCount("OpenDoor") > 0 &&
                          rTime - rAnimator.TriggerTime("OpenDoor") < kDoorOpenSeconds;

    // After a long stall the blends advance by at most 0.1 s, and a negative delta counts as zero.
    const float dt = glm::clamp(rDelta, 0.0f, 0.1f);
    if (!s.initialised) {
        // Weights start at their targets, so nothing blends in on first sight. The seed, derived
        // from the address, shifts the idle sway so that animators tend not to move in unison.
        s = State{walkT,
                  sitT,
                  lieT,
                  spinT,
                  lazeT,
                  0,
                  0,
                  doorOpen ? 1.0f : 0.0f,
                  static_cast<float>(reinterpret_cast<uintptr_t>(&rAnimator) % 997) * 0.37f,
                  true,
                  true};
    } else {
        s.touched = true;
        s.walk = Approach(s.walk, walkT, dt);
        s.sit = Approach(s.sit, sitT, dt);
        s.lie = Approach(s.lie, lieT, dt);
        s.spin = Approach(s.spin, spinT, dt);
        s.laze = Approach(s.laze, lazeT, dt * 0.6f);
        // The door opens briskly and closes more gently.
        s.door = doorOpen ? std::min(1.0f, s.door + dt / 0.25f) : std::max(0.0f, s.door - dt / 0.6f);
    }
    // The phase creeps on at a fifth of the speed while standing; this does not show, because
    // every use of the swing is scaled by the walk weight.
    s.walkPhase =
        std::fmod(s.walkPhase + dt * kWalkCyclesPerSecond * 2 * kPi * std::max(s.walk, 0.2f), 2 * kPi);
    if (spinT > 0) {
        s.spinAngle = std::fmod(s.spinAngle + dt * kSpinDegreesPerSecond, 360.0f);
    } else if (s.spinAngle != 0) {  // finish the turn, then stop facing forward
        s.spinAngle = std::min(360.0f, s.spinAngle + dt * kSpinDegreesPerSecond);
        if (s.spinAngle >= 360.0f) s.spinAngle = 0;
    }

    Pose p;
    const float t = static_cast<float>(rTime) + s.seed;
    const float swing = std::sin(s.walkPhase);
    // Falls to 0 when seated or lying, which fades out the limb swing, the breathing and the
    // slump's lowering.
    const float upright = (1 - s.lie) * (1 - s.sit);

    // Body: lift, turn, tilt, squash, about the node's origin (the feet).
    float lift = s.walk * 0.07f * std::fabs(swing) - s.sit * 0.32f + s.lie * 0.28f - s.laze * upright * 0.1f;
    float pitch = s.walk * 7.0f - s.sit * 4.0f + s.laze * 22.0f;
    float roll = s.walk * 5.0f * swing + s.laze * 6.0f * std::sin(t * 1.3f);
    float squashY = 1.0f + 0.018f * std::sin(t * 2.6f) * (1 - s.walk) * upright - s.laze * 0.06f;

    const float hit = Pulse(rAnimator, "Hit", rTime, kHitSeconds);
    squashY -= 0.22f * hit;
    pitch += 14.0f * hit;
    // Widens the body as it flattens: a squashY of 0.78 gives 1.132 across.
    const float squashXZ = 1.0f + (1.0f - squashY) * 0.6f;

    const float slap = Pulse(rAnimator, "Slap", rTime, kSlapSeconds);

    // Each call multiplies on the right, so a vertex is scaled first, then rolled, pitched, laid
    // flat, spun and lifted last. Spinning after lying down keeps the turn about the vertical
    // axis.
    engine::Mat4 m(1.0f);
    m = glm::translate(m, engine::Vec3(0, lift, 0));
    if (s.spinAngle != 0) m = glm::rotate(m, glm::radians(s.spinAngle), engine::Vec3(0, 1, 0));
    if (s.lie > 0) m = glm::rotate(m, glm::radians(-90.0f * s.lie), engine::Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(pitch), engine::Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(roll - 65.0f * slap), engine::Vec3(0, 0, 1));
    m = glm::scale(m, engine::Vec3(squashXZ, squashY, squashXZ) * (1.0f + 0.25f * slap));

    p.armSwing = glm::radians(32.0f) * s.walk * swing * upright;
    p.legSwing = -glm::radians(30.0f) * s.walk * swing * upright;
    p.legLift = -glm::radians(80.0f) * s.sit;
    p.zzz = s.laze;

    if (door) {
        const float k = s.door;
        p.hasLeaf = true;
        // Smoothstep easing, slow at both ends: a k of 0.25 gives about 0.16, and 0.5 stays 0.5.
        p.doorOpen = k * k * (3 - 2 * k);
        p.doorSlide = rAnimator.GetBool("Slide");
        // LeafTransform reads doorOpen and doorSlide from p, so both must be set before this call.
        p.leaf = LeafTransform(p, 1, 1.0f);
    } else {
        p.body = m;
    }
    return p;
}

void PoseAnimator::EndFrame() {
    for (auto it = mStates.begin(); it != mStates.end();) {
        if (!it->second.touched) {
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = mStates.erase(it);
        } else {
            it->second.touched = false;
            ++it;
        }
    }
}

}  // namespace platform
