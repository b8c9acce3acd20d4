#include "game/player/buy_team.h"

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/player/buy_location.h"

namespace {

// A stage replaces the one before it at once: a grow still under way from the last stage
// is ended first, so a node hidden now stays at scale 0.

/// Activates rNode and grows it to full size from the scale it has now.
void GrowIn(engine::Node* rNode) {
    engine::Tweens().KillTarget(rNode);
    rNode->SetActive(true);
    engine::Tweens().Scale(rNode, engine::Vec3(1, 1, 1), BuyTeam::kGrowTime);
}

void Shrink(engine::Node* rNode) {
    engine::Tweens().KillTarget(rNode);
    rNode->SetActive(false);
    rNode->SetLocalScale(engine::Vec3(0, 0, 0));
}

/// Only solid colliders can trap the avatar: triggers (a work circle, a cash pile) stay on, so
/// that a desk bought from its pad can be worked at once without leaving its box first.
void SetCollidersEnabled(engine::Node* rRoot, bool rEnabled, int* rCount = nullptr) {
    for (engine::Collider* c : rRoot->GetComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger) continue;
        c->SetEnabled(rEnabled);
        if (rCount) ++*rCount;
    }
}

}  // namespace

void BuyTeam::DeclareFields(engine::FieldList<BuyTeam>& f) {
    f.Field("buyLocation", &BuyTeam::buyLocation)
        .Field("hideArray", &BuyTeam::hideArray)
        .Field("showArray", &BuyTeam::showArray);
}

void BuyTeam::Init(const std::string& rTeamName) {
    buyLocation->Init(rTeamName);
}

void BuyTeam::BuyStage() {
    engine::log::InfoText("购买");
    mIsBought = true;
    TouchStage();
    for (auto& n : hideArray) Shrink(n);
    for (auto& n : showArray) GrowIn(n);
    DetectPlayerPos();
    // The new objects are obstacles for the guests: now, and again once they have grown in
    // (at scale 0 they cover no floor yet).
    if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
    if (!showArray.empty()) StartSequence(RescanWhenGrown());
}

engine::Sequence BuyTeam::RescanWhenGrown() {
    co_await engine::Wait(kGrowTime);
    if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
}

void BuyTeam::RedeemStage() {
    mIsBought = false;
    TouchStage();
    for (auto& n : hideArray) GrowIn(n);
    for (auto& n : showArray) Shrink(n);
}

void BuyTeam::DetectPlayerPos() {
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return;
    engine::Node* node = GetNode();
    const auto hits = engine::Physics().OverlapBox(node->Position() + box->center, box->size * 0.5f,
                                                   node->Rotation(), engine::layers::Mask({"Player"}));
    if (hits.empty()) return;
    engine::log::InfoText("有玩家会被卡住");
    box->SetEnabled(true);
    for (auto& n : showArray) SetCollidersEnabled(n, false);
}

void BuyTeam::OnTriggerExit(engine::Collider* rOther) {
    if (rOther->GetNode()->Layer() != engine::layers::ByName("Player")) return;
    int found = 0;
    auto* box = GetComponent<engine::BoxCollider>();
    const bool wasTrapped = box && box->Enabled();
    for (auto& n : showArray) SetCollidersEnabled(n, true, &found);
    if (found > 0 && box) box->SetEnabled(false);
    // The objects kept open for the avatar block again: the guests' mesh must walk round them
    // (it was rebuilt while they were off).
    if (wasTrapped && found > 0)
        if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
}

ENGINE_COMPONENT(BuyTeam);
