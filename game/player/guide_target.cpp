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

namespace {

/// What the situation takes from the scene's shape: the cash piles with their touch boxes, the
/// pads with their purchase teams and whether buying them opens a station, and the work circle
/// of each station asked about (found on the first ask). It holds while the
/// trees keep their shape (World::TreeVersion): a pile or a pad comes, goes, is switched on or
/// off or moves under another parent, and a component is added or destroyed, only with a change
/// of it (so the pointers kept stay good too). Prices, money and purchases are read afresh.
struct SceneParts {
    struct Pile {
        MoneyLocker* pile;
        const engine::BoxCollider* box;  // null: the pile's node stands for it
    };
    struct Pad {
        BuyLocation* pad;
        const BuyTeam* team;
        bool opensStation;
    };
    struct Circle {
        const engine::Component* station;
        WorkLocation* circle;  // null: none active in the station's tree
    };
    const engine::World* world = nullptr;
    unsigned long long treeVersion = 0;
    std::vector<Pile> piles;
    std::vector<Pad> pads;
    std::vector<Circle> circles;

    /// The first active work circle in rStation's tree.
    WorkLocation* CircleOf(const engine::Component& rStation) {
        for (const Circle& c : circles)
            if (c.station == &rStation) return c.circle;
        WorkLocation* circle = rStation.GetNode()->GetComponentInChildren<WorkLocation>();
        circles.push_back({&rStation, circle});
        return circle;
    }
};

SceneParts& PartsOf(const engine::World& rWorld) {
    static SceneParts parts;
    if (parts.world == &rWorld && parts.treeVersion == engine::World::TreeVersion()) return parts;
    parts.world = &rWorld;
    parts.treeVersion = engine::World::TreeVersion();
    parts.piles.clear();
    for (MoneyLocker* pile : rWorld.FindAll<MoneyLocker>())
        parts.piles.push_back({pile, pile->GetComponent<engine::BoxCollider>()});
    parts.pads.clear();
    parts.circles.clear();
    for (BuyLocation* pad : rWorld.FindAll<BuyLocation>())
        parts.pads.push_back({pad, pad->GetComponentInParent<BuyTeam>(),
                              engine::ComponentIs<const INeedClerk>(pad->GetComponentInParent<BaseFacility>())});
    return parts;
}

}  // namespace

GuideSituation GatherGuideSituation(const engine::World& rWorld) {
    GuideSituation s;
    if (PlayerController* player = PlayerController::Instance())
        if (player->GetBackpack()) s.carried = player->BackMoneyAmount() * GameData::PerMoneyValue();
    SceneParts& parts = PartsOf(rWorld);
    s.piles.reserve(parts.piles.size());
    s.pads.reserve(parts.pads.size());
    for (const SceneParts::Pile& p : parts.piles) {
        // The middle of the pile as seen (its touch box), not the corner its node stands at.
        const engine::Node* node = p.pile->GetNode();
        const engine::Vec3 at = p.box ? node->TransformPoint(p.box->center) : node->Position();
        s.piles.push_back({engine::Vec3(at.x, 0, at.z), static_cast<int>(p.pile->MoneyCount()) * GameData::PerMoneyValue()});
    }
    for (const SceneParts::Pad& p : parts.pads) {
        if ((p.team && p.team->IsBought()) || p.pad->Amount <= 0) continue;
        s.pads.push_back({p.pad->GetNode()->Position(), p.pad->Amount, p.opensStation});
    }
    s.anyStationOpen = false;
    if (LevelManager* level = LevelManager::Instance()) {
        for (auto& station : level->mNeedClerkArray) {
            INeedClerk* open = station && station->IsEnabled() ? station.Get() : nullptr;
            if (open) s.anyStationOpen = true;
            if (!open || open->HasClerk()) continue;
            // A station is a component (its handle's object): no cross-cast from the interface.
            auto* component = engine::ComponentCast<engine::Component>(station.GetObject());
            if (!component) continue;
            if (WorkLocation* circle = parts.CircleOf(*component))
                s.freeWorkCircles.push_back(circle->GetNode()->Position());
        }
    }
    return s;
}
