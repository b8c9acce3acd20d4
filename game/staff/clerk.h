#pragma once
/// Clerk: a hired member of staff holding one desk or counter in place of the player. It
/// works for its stamina period (level × 3 + 27 seconds), then lazes ("Laze" on its animator,
/// the laze effect) until the player's avatar walks into it: the avatar plays its hit, the
/// slapping hand pops up at the clerk, and the clerk is working again at once with a full
/// period ahead. The lazing pose ends 0.3 s after the slap, the hand goes 0.6 s after it.
///
/// A desk or counter held by a lazing clerk serves nobody until the slap.
///
/// The staff room's upgrades: each stamina level above 1 adds kStaminaSecondsPerLevel to the
/// working period, each speed level above 1 makes the clerk serve its station's guests a
/// quarter faster (kSpeedPerLevel).
#include "engine/anim/animator.h"
#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

enum class EWorkState : int { Normal = 0, Laze = 1, WorkHard = 2 };

ENGINE_ENUM_NAMES(EWorkState, {EWorkState::Normal, "Normal"}, {EWorkState::Laze, "Laze"},
                  {EWorkState::WorkHard, "WorkHard"});

class Clerk : public engine::Component {
public:
    /// The rumble of a slap, when the player's vibration setting is on.
    static constexpr float kSlapRumbleStrength = 0.8f;
    static constexpr float kSlapRumbleSeconds = 0.12f;
    static constexpr int kStaminaPerLevel = 3;
    static constexpr int kBaseStamina = 27;
    static constexpr float kSlapGrowTime = 0.05f;
    static constexpr float kBeAttackStepTime = 0.3f;
    static constexpr float kPalmYaw = -45.0f;
    static constexpr int kStaminaSecondsPerLevel = 10;
    static constexpr float kSpeedPerLevel = 0.25f;

    /// Read by the reception desks.
    EWorkState curWorkState = EWorkState::Normal;
    /// Plays while the clerk lazes.
    engine::Handle<engine::ParticleEffect> lazeEffect;
    /// Played once when the slap lands.
    engine::Handle<engine::ParticleEffect> beHitEffect;
    /// Sets the stamina; comes with the template.
    int level = 1;
    /// The slapping hand: its own animator (trigger "Slap"), inactive and scaled to zero.
    engine::Handle<engine::Animator> palm;
    /// Whether the clerk ever lazes.
    bool canLazy = true;

    /// Length of one working period, seconds.
    float Stamina() const { return mStamina; }
    /// Working time left in this period (below zero while lazing).
    float RemainingWorkTime() const { return mCountTime; }
    /// How many times faster than the base the clerk serves.
    float WorkSpeed() const { return 1.0f + kSpeedPerLevel * static_cast<float>(mSpeedLevel - 1); }
    int StaminaLevel() const { return mStaminaLevel; }
    int SpeedLevel() const { return mSpeedLevel; }

    /// The staff room's stamina and speed levels. A longer period counts from now too: the
    /// time a working clerk gains is added to what it has left.
    void SetStaffLevels(int rStaminaLevel, int rSpeedLevel);

    void Start() override;
    void FixedUpdate() override;
    /// The slap test: a lazing clerk touched by a body on the "Player" layer.
    void OnTriggerEnter(engine::Collider* rOther) override;

    static void DeclareFields(engine::FieldList<Clerk>& f);

private:
    void Laze();
    void Slap();
    engine::Sequence BeAttack();

    /// The working period for the template's level and the stamina level, whole seconds.
    float PeriodLength() const;

    engine::Handle<engine::Animator> mAnimator;
    float mStamina = 0;
    float mCountTime = 0;
    int mStaminaLevel = 1;
    int mSpeedLevel = 1;
    bool mStarted = false;
};

/// How fast rWorker serves guests at a station: a clerk's WorkSpeed, 1 for anyone else.
float WorkSpeedOf(const engine::Node* rWorker);
