/*
 * Turns a running count of guests into a repeatable look and paints it onto the parts the template
 * lists. TraitsOf works from its two arguments and the fixed tables alone, so the same index gives
 * the same look. Awake feeds it sDressed, a counter shared by all instances, then colours, widens
 * and scales the node. Sizes are multiplied into what the node already holds, so a second run on
 * one guest would compound them.
 */
#include "game/guests/guest_look.h"

#include <cmath>

#include "engine/scene/node.h"

namespace {

// Splits the hue circle into six sectors: c goes to the strongest channel, x to the second, and m
// lifts all three to the wanted brightness. Hue 0.11, saturation 0.55 and value 0.92 give h 0.66,
// c 0.506, x 0.334 and m 0.414, so sector 0 yields about (0.92, 0.748, 0.414).
engine::Color FromHsv(float rHue, float rSaturation, float rValue) {
    const float h = rHue * 6.0f;
    const float c = rValue * rSaturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = rValue - c;
    float r = 0, g = 0, b = 0;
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

engine::Color Hex(unsigned rRgb) {
    return {static_cast<float>((rRgb >> 16) & 0xff) / 255.0f, static_cast<float>((rRgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rRgb & 0xff) / 255.0f, 1.0f};
}

/// Heights and builds a guest may have (times the template's).
constexpr float kHeights[] = {0.88f, 0.94f, 1.0f, 1.05f, 1.1f};
constexpr float kBuilds[] = {0.86f, 1.0f, 1.18f};

}  // namespace

const std::vector<engine::Color>& GuestLook::SkinTones() {
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers.
    static const std::vector<engine::Color> tones = {Hex(0xf8dcc6), Hex(0xf1c59a), Hex(0xdca477),
                                                     Hex(0xbb8157), Hex(0x8e5a3a), Hex(0x5e3a24)};
    return tones;
}

const std::vector<engine::Color>& GuestLook::HairColours() {
    static const std::vector<engine::Color> colours = {Hex(0x2a2220), Hex(0x4a3020), Hex(0x7a5233), Hex(0x9a4322),
                                                       Hex(0xe0bd6a), Hex(0xbcb8b0), Hex(0xc8702f)};
    return colours;
}

const std::vector<engine::Color>& GuestLook::TrouserColours() {
    static const std::vector<engine::Color> colours = {Hex(0x3f4660), Hex(0x2f3136), Hex(0xb59c72), Hex(0x4d6d9a),
                                                       Hex(0x6a4a36), Hex(0x5b6a3e)};
    return colours;
}

void GuestLook::DeclareFields(engine::FieldList<GuestLook>& f) {
    f.Field("clothes", &GuestLook::clothes)
        .Field("trousers", &GuestLook::trousers)
        .Field("skin", &GuestLook::skin)
        .Field("body", &GuestLook::body)
        .Field("arms", &GuestLook::arms)
        .Field("hairStyles", &GuestLook::hairStyles)
        .Field("saturation", &GuestLook::saturation)
        .Field("value", &GuestLook::value);
}

// rIndex must not be negative, or the remainders would index in front of the tables. Index 0 gives
// height 1.0, build 0.86, skin 1, trousers 3 and hue 0.11; index 1 gives 0.88, 1.18, 0, 2 and
// about 0.728.
GuestLook::Traits GuestLook::TraitsOf(int rIndex, int rHairStyles) {
    // Each trait turns with its own stride, prime to its count: the n-th guest and the next
    // few share hardly any.
    const int n = rIndex;
    constexpr float kGoldenTurn = 0.618034f;
    Traits t{};
    // The divisors 5 and 3 here and below are the lengths of kHeights and kBuilds and must change
    // with them.
    t.height = kHeights[(n * 3 + 2) % 5];
    // The n / 3 term shifts the order after every three guests: entries 0, 2, 1 are followed by 1,
    // 0, 2.
    t.build = kBuilds[(n * 2 + n / 3) % 3];
    t.skin = (n * 5 + 1) % static_cast<int>(SkinTones().size());
    t.hairColour = (n * 3 + n / 7) % static_cast<int>(HairColours().size());
    // A template without hair styles gets 0, which also avoids a remainder by zero.
    t.hair = rHairStyles > 0 ? (n * 5 + n / rHairStyles) % rHairStyles : 0;
    t.trousers = (n * 5 + 3) % static_cast<int>(TrouserColours().size());
    t.shirtHue = std::fmod(0.11f + kGoldenTurn * static_cast<float>(n), 1.0f);
    return t;
}

void GuestLook::Awake() {
    const Traits t = TraitsOf(sDressed++, static_cast<int>(hairStyles.size()));
    const engine::Color shirt = FromHsv(t.shirtHue, saturation, value);
    for (auto& renderer : clothes)
        if (renderer) renderer->color = shirt;
    for (auto& renderer : trousers)
        if (renderer) renderer->color = TrouserColours()[static_cast<size_t>(t.trousers)];
    for (auto& renderer : skin)
        if (renderer) renderer->color = SkinTones()[static_cast<size_t>(t.skin)];
    // Build touches width and depth only; height comes from the node scale at the end.
    if (body) {
        body->size.x *= t.build;
        body->size.z *= t.build;
    }
    for (auto& arm : arms)
        if (arm) {
            engine::Vec3 at = arm->LocalPosition();
            at.x *= t.build;
            arm->SetLocalPosition(at);
        }
    const engine::Color hair = HairColours()[static_cast<size_t>(t.hairColour)];
    for (size_t i = 0; i < hairStyles.size(); ++i) {
        engine::Node* style = hairStyles[i].Get();
        // An empty entry still keeps its index, so a guest whose pick lands on it shows none of
        // the listed styles.
        if (!style) continue;
        const bool worn = static_cast<int>(i) == t.hair;
        style->SetActive(worn);
        if (!worn) continue;
        for (engine::MeshRenderer* renderer : style->GetComponentsInChildren<engine::MeshRenderer>())
            renderer->color = hair;
    }
    GetNode()->SetLocalScale(GetNode()->LocalScale() * t.height);
}

ENGINE_COMPONENT(GuestLook);
