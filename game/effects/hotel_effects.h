#pragma once
/// HotelEffects: the hotel's effects and guides in one template ("Prefabs/HotelEffects": the
/// EffectManager, the development overlay, the guide arrow, the tutorial hand, the floating
/// money numbers and the opening banner). The game flow makes sure it is in the scene once.
#include "engine/scene/node.h"

class HotelEffects {
public:
    HotelEffects() = delete;
    static inline const char* kTemplatePath = "Prefabs/HotelEffects";
    /// Places the template when the scene has no EffectManager yet; returns the node placed
    /// (null when one was there already or the template is missing).
    static engine::Node* Ensure();
};
