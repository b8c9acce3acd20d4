/*
 * Creates a new effect under the given parent on each successful call, keeping the loaded template
 * for later calls; a failed load returns null and is tried again next time.
 */
#include "game/effects/money_effect_factory.h"

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "game/effects/money_reward_effect.h"

MoneyRewardEffect* MoneyEffectFactory::GetCoinRewardEffect(engine::Node* rParent) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!mCoinRewardEffect) mCoinRewardEffect = rt.GetResources().Load(kTemplatePath);
    if (!mCoinRewardEffect) return nullptr;
    engine::Node* effect =
        engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *mCoinRewardEffect, rParent);
    return effect->GetComponent<MoneyRewardEffect>();
}
