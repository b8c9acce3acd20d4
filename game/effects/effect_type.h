#pragma once
/// EffectType: the kinds of particle effect the EffectManager plays; the value is the index of
/// the kind's template in EffectManager::particleEffectPrefabs.
#include "engine/content/field_codec.h"

enum class EffectType { BalloonExplode = 0, WinRainbow = 1 };

ENGINE_ENUM_NAMES(EffectType, {EffectType::BalloonExplode, "BalloonExplode"},
                  {EffectType::WinRainbow, "WinRainbow"});
