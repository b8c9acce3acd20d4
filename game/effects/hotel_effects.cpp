/*
 * Loads the effects template, places it without a parent and returns its node, using the
 * EffectManager singleton as the sign that it is already there.
 */
#include "game/effects/hotel_effects.h"

#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "game/effects/effect_manager.h"

engine::Node* HotelEffects::Ensure() {
    if (EffectManager::Instance()) return nullptr;
    engine::Runtime& rt = engine::Runtime::Get();
    auto tmpl = rt.GetResources().Load(kTemplatePath);
    if (!tmpl) {
        engine::log::Warn("The hotel's effects template {} is missing: no effects or guides", kTemplatePath);
        return nullptr;
    }
    engine::Node* node = engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *tmpl, nullptr);
    // Matches the Load above, once the template has been instantiated.
    rt.GetResources().Release(kTemplatePath);
    return node;
}
