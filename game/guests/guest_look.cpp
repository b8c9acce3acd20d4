/*
 * Picks a hue from a counter shared by all guests, turns it into RGB and writes it to the clothes
 * once, on Awake.
 */
#include "game/guests/guest_look.h"

#include <cmath>

namespace {

engine::Color FromHsv(float rHue, float rSaturation, float rValue) {
    const float h = rHue * 6.0f;
    const float c = rValue * rSaturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = rValue - c;
    float r = 0, g = 0, b = 0;
    // Each case is one sixth of the wheel. For hue 0.11, saturation 0.55 and value 0.92, h is
    // 0.66, c 0.506, x 0.334 and m 0.414, giving about (0.92, 0.75, 0.41).
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

void GuestLook::DeclareFields(engine::FieldList<GuestLook>& f) {
    f.Field("clothes", &GuestLook::clothes)
        .Field("saturation", &GuestLook::saturation)
        .Field("value", &GuestLook::value);
}

void GuestLook::Awake() {
    constexpr float kGoldenTurn = 0.618034f;
    // The first three hues are about 0.11, 0.728 and 0.346, so successive guests land far apart.
    const float hue = std::fmod(0.11f + kGoldenTurn * static_cast<float>(sDressed++), 1.0f);
    const engine::Color colour = FromHsv(hue, saturation, value);
    for (auto& renderer : clothes)
        if (renderer) renderer->color = colour;
}

ENGINE_COMPONENT(GuestLook);
