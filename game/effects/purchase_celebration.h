#pragma once
/// PurchaseCelebration: what a purchase made in play looks and feels like: a balloon burst
/// over its pad, the new objects springing in with a bounce, and a short rumble when the
/// player's vibration setting is on (the "purchase" sound plays as the last piece lands).
#include "engine/core/math.h"

class BuyTeam;

class PurchaseCelebration {
public:
    PurchaseCelebration() = delete;
    static constexpr float kBounceTime = 0.6f;
    static constexpr float kRumbleStrength = 0.6f;
    static constexpr float kRumbleSeconds = 0.15f;
    /// Celebrates rTeam's purchase at rAt (its pad).
    static void Play(BuyTeam* rTeam, engine::Vec3 rAt);
};
