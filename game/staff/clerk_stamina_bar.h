#pragma once
/// ClerkStaminaBar: the small bar over a clerk's head. It empties as the clerk's working period
/// runs out, green while plenty is left, then yellow and red; once the clerk lazes the bar is
/// empty and a bobbing hand shows above it: walk into the clerk to slap it awake.
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"

class Clerk;

class ClerkStaminaBar : public engine::Component {
public:
    static constexpr engine::Color kFullColor{0.38f, 0.84f, 0.35f, 1.0f};
    static constexpr engine::Color kHalfColor{1.0f, 0.78f, 0.17f, 1.0f};
    static constexpr engine::Color kLowColor{0.93f, 0.3f, 0.24f, 1.0f};
    /// Height and rate of the lazing hand's bob.
    static constexpr float kBobHeight = 0.08f;
    static constexpr float kBobPerSecond = 5.0f;

    /// The bar's filling sprite ("_Fill": the share of the period left).
    engine::Handle<engine::SpriteRenderer> fill;
    /// Shown while the clerk lazes.
    engine::Handle<engine::Node> lazeIcon;

    /// The share of the working period left, 0..1 (0 while lazing).
    float Share() const;

    void Start() override;
    void Update() override;

    static void DeclareFields(engine::FieldList<ClerkStaminaBar>& f);

private:
    engine::Handle<Clerk> mClerk;
    engine::Vec3 mIconRest{0, 0, 0};
};
