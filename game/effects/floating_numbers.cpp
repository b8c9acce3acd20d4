/*
 * Shows money changes as labels that rise from a place, merge while changes keep coming, and fade
 * out. Show forwards to the instance's Add, which either grows a running number or starts one on a
 * recycled or new node. Update then moves, shrinks and fades the labels and returns finished nodes
 * to mIdle. Each number has two clocks: age drives the rise, and quiet, reset by each merge,
 * drives grouping, fading and removal.
 */
#include "game/effects/floating_numbers.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"

namespace {
constexpr engine::Color kEarned{0.35f, 0.85f, 0.25f, 1.0f};
constexpr engine::Color kSpent{1.0f, 0.55f, 0.2f, 1.0f};
}  // namespace

std::string FloatingNumbers::Text(int rAmount) {
    // The sign is written separately, so the absolute value keeps a spent 5 from reading "--5";
    // zero reads "+0".
    return (rAmount >= 0 ? "+" : "-") + std::to_string(std::abs(rAmount));
}

void FloatingNumbers::Show(engine::Node* rPlace, int rAmount) {
    if (FloatingNumbers* numbers = Instance(); numbers && rPlace) numbers->Add(rPlace, rAmount);
}

void FloatingNumbers::Add(engine::Node* rPlace, int rAmount) {
    const bool earning = rAmount >= 0;
    for (Number& n : mNumbers) {
        // Merging needs the same place, the same sign and a recent change: +5 and then +10 becomes
        // +15, while a following -3 gets its own label.
        if (n.place.Get() != rPlace || (n.amount >= 0) != earning || n.quiet >= kGroupTime) continue;
        n.amount += rAmount;
        n.quiet = 0;
        n.label->text = Text(n.amount);
        n.node->SetLocalScale(engine::Vec3(1.25f));  // a little pop as it counts
        return;
    }
    engine::Node* node = nullptr;
    // An idle handle may have lost its node, so handles are popped until a live one turns up or
    // none remain.
    while (!mIdle.empty() && !node) {
        node = mIdle.back().Get();
        mIdle.pop_back();
    }
    if (!node) {
        node = GetWorld()->CreateNode("FloatingNumber", GetNode());
        auto* label = node->AddComponent<engine::TextLabel>();
        label->billboard = true;
        label->size = 0.75f;
    }
    node->SetActive(true);
    node->SetLocalScale(engine::Vec3(1.0f));
    auto* label = node->GetComponent<engine::TextLabel>();
    label->text = Text(rAmount);
    // A recycled label ended faded out; assigning the whole colour also restores its alpha.
    label->color = earning ? kEarned : kSpent;
    node->SetPosition(rPlace->Position() + engine::Vec3(0, kStartHeight, 0));
    mNumbers.push_back({rPlace, node, label, rAmount, 0, 0});
}

void FloatingNumbers::Update() {
    const float dt = engine::GetTime().deltaTime;
    for (Number& n : mNumbers) {
        n.age += dt;
        n.quiet += dt;
        if (!n.node) continue;
        // Rises fast, then slows; fades over the last third of its life.
        const float u = std::min(1.0f, n.age / (kLifetime * 1.6f));
        const engine::Vec3 base = n.place ? n.place->Position() : n.node->Position();
        // The squared term slows the climb: at u = 0.5 the number has already risen 0.75 of kRise.
        n.node->SetPosition(base + engine::Vec3(0, kStartHeight + kRise * (1.0f - (1.0f - u) * (1.0f - u)), 0));
        const float s = n.node->LocalScale().x;
        // The exponential makes the pop settle alike at any frame rate: 1.25 falls to about 1.075
        // after 0.1 s.
        n.node->SetLocalScale(engine::Vec3(1.0f + (s - 1.0f) * std::exp(-12.0f * dt)));
        // Since quiet is used and not age, a number that keeps counting stays opaque.
        const float fade = std::clamp((kLifetime - n.quiet) / (kLifetime / 3.0f), 0.0f, 1.0f);
        n.label->color.a = fade;
    }
    // Removal has its own loop because erasing inside the range loop above would invalidate its
    // iterators. An entry whose node is gone is dropped without being recycled.
    for (auto it = mNumbers.begin(); it != mNumbers.end();) {
        if (it->quiet < kLifetime && it->node) {
            ++it;
            continue;
        }
        if (it->node) {
            it->node->SetActive(false);
            mIdle.push_back(it->node);
        }
        it = mNumbers.erase(it);
    }
}

ENGINE_COMPONENT(FloatingNumbers);
