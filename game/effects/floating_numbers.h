#pragma once
/// FloatingNumbers: money amounts that rise and fade over the place they happen at: "+15"
/// over a cash pile when a guest pays, "-5" over a pad for each piece paid in. Amounts at one
/// place that follow each other within kGroupTime add up into the number still rising there,
/// so a quick stream of payments reads as one number counting up ("-5", "-10", ... "-40").
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "game/core/singleton_mono.h"

class FloatingNumbers : public Singleton_Mono<FloatingNumbers> {
public:
    /// An amount joins the number at its place while that number is younger than this.
    static constexpr float kGroupTime = 0.45f;
    /// Seconds a number shows after its last amount.
    static constexpr float kLifetime = 1.1f;
    /// Height above the place where a number appears, and how far it rises.
    static constexpr float kStartHeight = 2.2f;
    static constexpr float kRise = 1.4f;

    static void DeclareFields(engine::FieldList<FloatingNumbers>& f) { f.Inherit<Singleton_Mono<FloatingNumbers>>(); }

    /// Shows rAmount (money value, signed) over rPlace; nothing when the hotel has no
    /// FloatingNumbers.
    static void Show(engine::Node* rPlace, int rAmount);

    struct Number {
        engine::Handle<engine::Node> place;
        engine::Handle<engine::Node> node;
        engine::Handle<engine::TextLabel> label;
        int amount = 0;
        float age = 0;   // since it appeared
        float quiet = 0;  // since its last amount
    };
    const std::vector<Number>& Numbers() const { return mNumbers; }
    /// The text of an amount: "+15", "-5".
    static std::string Text(int rAmount);

    void Add(engine::Node* rPlace, int rAmount);
    void Update() override;

private:
    std::vector<Number> mNumbers;
    std::vector<engine::Handle<engine::Node>> mIdle;
};
