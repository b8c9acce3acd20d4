#pragma once
/// Procedural poses: what an Animator's parameters look like, as extra transforms the
/// renderer applies to the animator's node (and a few named children) at draw time.
///   walk     bool "Run" or float "AniIndex" 1: a bob and a side-to-side swing; children named
///            ArmL / ArmR / LegL / LegR (or ArmLeft ...) swing about their own x axis, so
///            their node sits at the shoulder or hip and their mesh hangs below it
///   seated   bool "Sit" or AniIndex 2: the body lowered, legs forward
///   spinning AniIndex 3: turns about y
///   lying    AniIndex 5: the body rotated flat, face up
///   lazing   bool "Laze": slumped, a slow sway, and "zzz" floating above the head
///   hit      trigger "Hit" (the avatar's slap): a quick squash and lunge; trigger "Slap"
///            (the slapping hand): a swat about its z axis
///   door     trigger "OpenDoor": the leaves open, then close. Leaves are the children "Leaf"
///            (a single door, else the node itself), or "LeafL" and "LeafR" (a double door),
///            each with its node on the hinge side and its panel reaching towards the other
///            leaf. A push door (bool "Slide" false) swings them about their hinges, both
///            towards -z; a slide door (bool "Slide") slides them sideways away from each
///            other by their own width
/// Poses blend in and out over a fraction of a second; the state for that is kept per node.
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace platform {

/// What a pose does to a node: `body` after the node's own transform; limb swing angles for
/// named children; the door leaf rotation; whether "zzz" floats above it.
struct Pose {
    engine::Mat4 body{1.0f};
    float armSwing = 0;  // radians, left arm; the right one swings the other way
    float legSwing = 0;  // radians, left leg
    float legLift = 0;   // radians, both legs forward (seated)
    bool hasLeaf = false;
    engine::Mat4 leaf{1.0f};  // a single or left leaf one unit wide
    float doorOpen = 0;       // 0 closed .. 1 open, eased
    bool doorSlide = false;
    float zzz = 0;  // 0..1 how strongly the "zzz" shows
};

/// Which limb a child node is, from its name: 0 none, +1 / -1 left / right arm, +2 / -2 legs.
int LimbOf(std::string_view rName);

/// Which leaf a child node is, from its name: 0 none, +1 "Leaf" or "LeafL", -1 "LeafR".
int LeafOf(std::string_view rName);
/// The extra transform of a door leaf of side rSide (+1 single or left, -1 right) whose
/// panel is rWidth wide, for the door pose rPose.
engine::Mat4 LeafTransform(const Pose& rPose, int rSide, float rWidth);

class PoseAnimator {
public:
    /// The pose of rAnimator's node at game time rTime; rDelta is the time since the last
    /// frame drawn (it drives the blending). A node seen for the first time starts in its pose.
    Pose Evaluate(const engine::Animator& rAnimator, double rTime, float rDelta);
    /// Drops the state of nodes not evaluated since the last call.
    void EndFrame();

private:
    struct State {
        float walk = 0, sit = 0, lie = 0, spin = 0, laze = 0;
        float walkPhase = 0, spinAngle = 0, door = 0;
        float seed = 0;
        bool initialised = false;
        bool touched = false;  // evaluated since the last EndFrame
    };
    std::unordered_map<const engine::Animator*, State> mStates;
};

}  // namespace platform
