#pragma once
/// Character: walking and animation of the player's avatar and of every clerk. Move turns
/// the node part of the way toward the walking direction (turnSeed of the remaining turn per
/// call) and drives the body along the node's facing, so the walk converges on the drag.
/// Animator parameters: bool "Run", bool "Sit", trigger "Hit".
#include "engine/anim/animator.h"
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

class Character : public engine::Component {
public:
    /// Fraction of the remaining turn applied per Move.
    float turnSeed = 0.5f;
    /// Walking speed in world units per second.
    float moveSpeed = 1.0f;

    /// Walks toward rDir for this frame.
    void Move(engine::Vec3 rDir);
    /// Stands still.
    void MoveStop();
    /// The slap.
    void Hit();
    /// A desk worker's standing pose.
    void Stand();
    /// A desk worker's seated pose.
    void Sit();
    engine::CapsuleCollider* GetCapsuleCollider() const { return mCapsuleCollider.Get(); }

    void Start() override;

    static void DeclareFields(engine::FieldList<Character>& f) {
        f.Field("turnSeed", &Character::turnSeed).Field("moveSpeed", &Character::moveSpeed);
    }

private:
    engine::Animator* Anim();

    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<engine::Rigidbody> mRigidbody;
    engine::Handle<engine::CapsuleCollider> mCapsuleCollider;
};
