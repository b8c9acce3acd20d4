/*
 * Plays the purchase feedback in one call: burst and rumble first, then the bounce of the team's
 * objects.
 */
#include "game/effects/purchase_celebration.h"

#include "engine/app/runtime.h"
#include "engine/fx/haptics.h"
#include "game/core/game_data.h"
#include "game/effects/effect_manager.h"
#include "game/player/buy_team.h"

void PurchaseCelebration::Play(BuyTeam* rTeam, engine::Vec3 rAt) {
    if (EffectManager* fx = EffectManager::Instance())
        fx->PlayEffectByPool(EffectType::BalloonExplode, rAt + engine::Vec3(0, 0.6f, 0), engine::Quat(1, 0, 0, 0));
    if (GameData::VibrateIsOn()) engine::Vibrate(kRumbleStrength, kRumbleSeconds);
    // Without a team the burst and rumble have still played.
    if (!rTeam) return;
    for (auto& node : rTeam->showArray) {
        if (!node || !node->ActiveSelf()) continue;
        // Running tweens are stopped first, or an older one could overwrite the scale reset below.
        engine::Tweens().KillTarget(node.Get());
        node->SetLocalScale(engine::Vec3(0.0f));
        engine::Tweens().Scale(node.Get(), engine::Vec3(1, 1, 1), kBounceTime).SetEase(engine::Ease::OutBack);
    }
}
