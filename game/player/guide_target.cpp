#include "game/player/guide_target.h"

#include "engine/physics/physics.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/facilities/work_location.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/money_locker.h"
#include "game/player/player_controller.h"

GuideTarget ChooseGuideTarget(const GuideSituation& rSituation) {
    GuideTarget target;
    bool stationPads = false;
    for (const auto& pad : rSituation.pads) stationPads |= pad.opensStation && pad.remaining > 0;
    const bool onlyStations = !rSituation.anyStationOpen && stationPads;
    auto counts = [&](const GuideSituation::Pad& rPad) {
        return rPad.remaining > 0 && (!onlyStations || rPad.opensStation);
    };
    for (size_t i = 0; i < rSituation.pads.size(); ++i) {
        const auto& pad = rSituation.pads[i];
        if (!counts(pad) || pad.remaining > rSituation.carried) continue;
        if (target.kind == GuideTargetKind::Pad && rSituation.pads[target.index].remaining <= pad.remaining)
            continue;
        target = {GuideTargetKind::Pad, static_cast<int>(i), pad.position};
    }
    if (target.kind != GuideTargetKind::None) return target;
    for (size_t i = 0; i < rSituation.piles.size(); ++i) {
        const auto& pile = rSituation.piles[i];
        if (pile.money <= 0) continue;
        if (target.kind == GuideTargetKind::CashPile && rSituation.piles[target.index].money >= pile.money)
            continue;
        target = {GuideTargetKind::CashPile, static_cast<int>(i), pile.position};
    }
    if (target.kind != GuideTargetKind::None) return target;
    if (!rSituation.freeWorkCircles.empty())
        return {GuideTargetKind::WorkCircle, 0, rSituation.freeWorkCircles.front()};
    if (rSituation.carried <= 0) return target;
    for (size_t i = 0; i < rSituation.pads.size(); ++i) {
        const auto& pad = rSituation.pads[i];
        if (!counts(pad)) continue;
        if (target.kind == GuideTargetKind::Pad && rSituation.pads[target.index].remaining <= pad.remaining)
            continue;
        target = {GuideTargetKind::Pad, static_cast<int>(i), pad.position};
    }
    return target;
}

GuideSituation GatherGuideSituation(const engine::World& rWorld) {
    GuideSituation s;
    if (PlayerController* player = PlayerController::Instance())
        if (player->GetBackpack()) s.carried = player->BackMoneyAmount() * GameData::PerMoneyValue;
    for (MoneyLocker* pile : rWorld.FindAll<MoneyLocker>()) {
        // The middle of the pile as seen (its touch box), not the corner its node stands at.
        const auto* box = pile->GetComponent<engine::BoxCollider>();
        const engine::Vec3 at =
            box ? pile->GetNode()->TransformPoint(box->center) : pile->GetNode()->Position();
        s.piles.push_back(
            {engine::Vec3(at.x, 0, at.z), static_cast<int>(pile->MoneyCount()) * GameData::PerMoneyValue});
    }
    for (BuyLocation* pad : rWorld.FindAll<BuyLocation>()) {
        const BuyTeam* team = pad->GetComponentInParent<BuyTeam>();
        if ((team && team->IsBought()) || pad->Amount <= 0) continue;
        const auto* facility = pad->GetComponentInParent<BaseFacility>();
        s.pads.push_back({pad->GetNode()->Position(), pad->Amount, engine::ComponentIs<const INeedClerk>(facility)});
    }
    s.anyStationOpen = false;
    if (LevelManager* level = LevelManager::Instance()) {
        for (auto& station : level->mNeedClerkArray) {
            if (station && station->IsEnabled()) s.anyStationOpen = true;
            if (!station || !station->IsEnabled() || station->HasClerk()) continue;
            // A station is a component (its handle's object): no cross-cast from the interface.
            auto* component = engine::ComponentCast<engine::Component>(station.GetObject());
            if (!component) continue;
            if (auto* circle = component->GetNode()->GetComponentInChildren<WorkLocation>())
                s.freeWorkCircles.push_back(circle->GetNode()->Position());
        }
    }
    return s;
}
