#include "game/staff/clerk.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/core/time.h"
#include "engine/fx/haptics.h"
#include "engine/fx/sound.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/core/game_data.h"
#include "game/player/character.h"

void Clerk::DeclareFields(engine::FieldList<Clerk>& f) {
    f.Field("curWorkState", &Clerk::curWorkState)
        .Field("lazeEffect", &Clerk::lazeEffect)
        .Field("beHitEffect", &Clerk::beHitEffect)
        .Field("level", &Clerk::level)
        .Field("palm", &Clerk::palm)
        .Field("canLazy", &Clerk::canLazy);
}

void Clerk::Start() {
    mAnimator = GetComponent<engine::Animator>();
    mStamina = PeriodLength();
    mCountTime = mStamina;
    mStarted = true;
}

float Clerk::PeriodLength() const {
    // Whole seconds first, then held as a float: level 1 works 30 s, level 0 works 27 s, and
    // each stamina level above 1 adds ten. Half a minute lets a player build between slaps.
    const int bonus = std::max(0, mStaminaLevel - 1) * kStaminaSecondsPerLevel;
    // At level 1 with stamina level 3 the bonus is (3 - 1) × 5 = 10, so the period is 23 s.
    return static_cast<float>(level * kStaminaPerLevel + kBaseStamina + bonus);
}

void Clerk::SetStaffLevels(int rStaminaLevel, int rSpeedLevel) {
    mStaminaLevel = rStaminaLevel;
    mSpeedLevel = std::max(1, rSpeedLevel);
    if (!mStarted) return;  // the start computes the period
    const float longer = PeriodLength();
    // A working clerk keeps the time already worked: with 4 s left of 13, a new period of 18
    // leaves 9. A lazing clerk stays lazing and gets the new length at the next slap.
    if (curWorkState == EWorkState::Normal) mCountTime += longer - mStamina;
    mStamina = longer;
}

void Clerk::FixedUpdate() {
    // The countdown runs on below zero while the clerk lazes; Laze() then does nothing.
    mCountTime -= engine::Time::kFixedDeltaTime;
    if (mCountTime < 0 && canLazy) Laze();
}

void Clerk::Laze() {
    if (curWorkState == EWorkState::Laze) return;
    curWorkState = EWorkState::Laze;
    mAnimator->SetBool("Laze", true);
    lazeEffect->Play();
}

void Clerk::OnTriggerEnter(engine::Collider* rOther) {
    if (curWorkState != EWorkState::Laze) return;
    engine::Node* body = rOther->GetNode();
    if (body->Layer() != engine::layers::ByName("Player")) return;
    // The collider may sit on a child node, so the search goes upward; whatever is on the player
    // layer needs a Character at or above it.
    body->GetComponentInParent<Character>()->Hit();
    Slap();
    engine::PlaySound("slap");
    if (GameData::VibrateIsOn()) engine::Vibrate(kSlapRumbleStrength, kSlapRumbleSeconds);
}

void Clerk::Slap() {
    // Back at work from this moment: the desk serves again while the lazing pose fades.
    curWorkState = EWorkState::Normal;
    mCountTime = mStamina;

    engine::Node* hand = palm->GetNode();
    // Shrunk before it is activated, so the hand grows from nothing.
    hand->SetLocalScale(engine::Vec3(0, 0, 0));
    hand->SetEulerAngles(engine::Vec3(0, kPalmYaw, 0));
    hand->SetActive(true);
    engine::Tweens().Scale(hand, engine::Vec3(1, 1, 1), kSlapGrowTime);
    palm->SetTrigger("Slap");
    StartSequence(BeAttack());
}

engine::Sequence Clerk::BeAttack() {
    co_await engine::Wait(kBeAttackStepTime);
    // The pose ends one step after the slap, which gives the hand time to grow first.
    mAnimator->SetBool("Laze", false);
    lazeEffect->Stop();
    beHitEffect->Play();
    co_await engine::Wait(kBeAttackStepTime);
    engine::Node* hand = palm->GetNode();
    hand->SetLocalScale(engine::Vec3(0, 0, 0));
    hand->SetActive(false);
}

float WorkSpeedOf(const engine::Node* rWorker) {
    const Clerk* clerk = rWorker ? rWorker->GetComponent<Clerk>() : nullptr;
    // A null worker, or one that is no clerk, works at the plain pace of 1.
    return clerk ? clerk->WorkSpeed() : 1.0f;
}

ENGINE_COMPONENT(Clerk);
