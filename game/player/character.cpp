/*
 * Turns a walking direction into a rotation, a body velocity and animator flags. Stand and Sit
 * touch only the flags, so a walk has to be ended with MoveStop.
 */
#include "game/player/character.h"

void Character::Start() {
    mRigidbody = GetComponent<engine::Rigidbody>();
    mCapsuleCollider = GetComponent<engine::CapsuleCollider>();
}

engine::Animator* Character::Anim() {
    // Looked up on first use, so a pose can be set before Start has run.
    if (!mAnimator) mAnimator = GetComponent<engine::Animator>();
    return mAnimator.Get();
}

void Character::Move(engine::Vec3 rDir) {
    Anim()->SetBool("Run", true);
    Anim()->SetBool("Sit", false);

    // Normalised linear blend toward the facing of rDir, along the shorter way round.
    engine::Node* node = GetNode();
    const engine::Quat from = node->Rotation();
    engine::Quat to = engine::LookRotation(rDir, engine::Vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation; a negative dot means the other sign is
    // nearer.
    if (glm::dot(from, to) < 0.0f) to = -to;
    node->SetRotation(glm::normalize(from * (1.0f - turnSeed) + to * turnSeed));

    mRigidbody->SetVelocity(node->Forward() * moveSpeed);
}

void Character::MoveStop() {
    Anim()->SetBool("Run", false);
    mRigidbody->SetVelocity(engine::Vec3(0, 0, 0));
}

void Character::Hit() {
    Anim()->SetTrigger("Hit");
}

void Character::Stand() {
    Anim()->SetBool("Run", false);
    Anim()->SetBool("Sit", false);
}

void Character::Sit() {
    Anim()->SetBool("Run", false);
    Anim()->SetBool("Sit", true);
}

ENGINE_COMPONENT(Character);
