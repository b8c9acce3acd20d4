#include "game/autoplay/bot_choice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/core/game_data.h"
#include "game/core/money_text.h"

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

BotChoice Tap(const std::string& rPanel, const std::string& rButton) {
    BotChoice c;
    c.goal = EBotGoal::TapButton;
    c.panel = rPanel;
    c.button = rButton;
    return c;
}

BotChoice Goal(EBotGoal rGoal, int rIndex) {
    BotChoice c;
    c.goal = rGoal;
    c.index = rIndex;
    return c;
}

/// The first button of rPanel whose name is one of rNames, in the order of rNames.
const SeenButton* FirstOf(const SeenPanel& rPanel, std::initializer_list<const char*> rNames) {
    for (const char* n : rNames)
        if (const SeenButton* b = rPanel.Button(n)) return b;
    return nullptr;
}

/// The result and start screens, top-most first. Nothing while only play panels are open.
std::optional<BotChoice> PanelChoice(const BotView& rView) {
    if (const SeenPanel* back = rView.Panel("WelcomeBackPanel"))
        if (back->Button("CollectBtn")) return Tap(back->name, "CollectBtn");
    if (const SeenPanel* prize = rView.Panel("PrizePanel"))
        if (const SeenButton* b = FirstOf(*prize, {"CollectBtn"})) return Tap(prize->name, b->name);
    if (const SeenPanel* done = rView.Panel("GameCompletePanel")) {
        if (done->Button("GiveUpPrizeBtn")) return Tap(done->name, "GiveUpPrizeBtn");
        if (done->Button("MultipleRVBtn") && done->slider && *done->slider >= kSweepStopMin &&
            *done->slider <= kSweepStopMax)
            return Tap(done->name, "MultipleRVBtn");
        return BotChoice{};  // watch the sweep
    }
    if (const SeenPanel* fail = rView.Panel("GameFailPanel")) {
        if (const SeenButton* b = FirstOf(*fail, {"RetryBtn", "SkipBtn"})) return Tap(fail->name, b->name);
        return BotChoice{};
    }
    if (const SeenPanel* store = rView.Panel("StorePanel")) {
        for (const SeenButton& b : store->buttons)
            if (b.name.find("Close") != std::string::npos) return Tap(store->name, b.name);
        return BotChoice{};
    }
    if (const SeenPanel* begin = rView.Panel("BeginPanel")) {
        if (const SeenButton* b = FirstOf(*begin, {"PlayBtn", "StartBtn"})) return Tap(begin->name, b->name);
        return BotChoice{};
    }
    return std::nullopt;
}

/// Stations that want a clerk: open, and nobody or only the player on the circle.
bool StationWantsClerk(const BotView& rView) {
    return std::any_of(rView.circles.begin(), rView.circles.end(),
                       [](const SeenCircle& c) { return !c.staffed || c.byPlayer; });
}

bool UpgradeAffordable(const BotMemory& rMemory) {
    return rMemory.banked > 0 && (rMemory.upgradeCost < 0 || rMemory.banked >= rMemory.upgradeCost);
}

/// Choices inside the open hire panel: hire while a station wants a clerk, else the cheaper
/// upgrade the banked money pays. Nothing when neither applies.
std::optional<BotChoice> HirePanelChoice(const BotView& rView, const BotMemory& rMemory) {
    const SeenPanel* hire = rView.Panel("HirePanel");
    if (!hire) return std::nullopt;
    if (!rMemory.hireExhausted && StationWantsClerk(rView) && hire->Button("HireBtn"))
        return Tap(hire->name, "HireBtn");
    if (rMemory.banked <= 0) return std::nullopt;
    const SeenButton* best = nullptr;
    long long bestCost = 0;
    for (const char* name : {"StaminaBtn", "SpeedBtn"}) {
        const SeenButton* b = hire->Button(name);
        if (!b) continue;
        // The caption ends with the price ("LV.2 200", "LV.9 1.25K").
        const auto space = b->caption.find_last_of(' ');
        const long long cost = MoneyTextAtMost(b->caption.substr(space == std::string::npos ? 0 : space + 1));
        if (cost <= 0 || cost > rMemory.banked) continue;
        if (!best || cost < bestCost) {
            best = b;
            bestCost = cost;
        }
    }
    if (best) return Tap(hire->name, best->name);
    return std::nullopt;
}

/// The cheapest pad costing at most rAffordableBy (any price when negative); while no
/// station is open yet, only pads that open one: nothing earns without a desk, and money
/// paid elsewhere would be missing from its price.
int CheapestPad(const BotView& rView, int rAffordableBy) {
    const bool needStation =
        rView.circles.empty() &&
        std::any_of(rView.pads.begin(), rView.pads.end(), [](const SeenPad& p) { return p.opensStation; });
    int best = -1;
    for (int i = 0; i < static_cast<int>(rView.pads.size()); ++i) {
        const SeenPad& p = rView.pads[i];
        if (rAffordableBy >= 0 && p.price > rAffordableBy) continue;
        if (needStation && !p.opensStation) continue;
        if (best < 0 || p.price < rView.pads[best].price ||
            (p.price == rView.pads[best].price && p.name < rView.pads[best].name))
            best = i;
    }
    return best;
}

int FullestPile(const BotView& rView) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(rView.piles.size()); ++i) {
        const SeenPile& p = rView.piles[i];
        if (p.pieces <= 0) continue;
        if (best < 0 || p.pieces > rView.piles[best].pieces ||
            (p.pieces == rView.piles[best].pieces && p.name < rView.piles[best].name))
            best = i;
    }
    return best;
}

}  // namespace

BotChoice ChooseNext(const BotView& rView, const BotMemory& rMemory) {
    if (auto c = PanelChoice(rView)) return *c;
    if (!rView.playerFound) return {};
    if (auto c = HirePanelChoice(rView, rMemory)) return *c;

    // 3. A lazing clerk close by: a slap on the way costs little. Farther away (7.) a desk's
    // clerk comes first: a desk held up holds up every guest, a counter only its room's.
    int nearClerk = -1, farClerk = -1;
    for (int i = 0; i < static_cast<int>(rView.clerks.size()); ++i) {
        if (!rView.clerks[i].lazing) continue;
        if (rView.clerks[i].name == rMemory.slapping) return Goal(EBotGoal::SlapClerk, i);
        const float d = Distance(rView.player, rView.clerks[i].position);
        if (d <= kSlapNear && (nearClerk < 0 || d < Distance(rView.player, rView.clerks[nearClerk].position)))
            nearClerk = i;
        const bool better =
            farClerk < 0 || (rView.clerks[i].atDesk && !rView.clerks[farClerk].atDesk) ||
            (rView.clerks[i].atDesk == rView.clerks[farClerk].atDesk &&
             d < Distance(rView.player, rView.clerks[farClerk].position));
        if (better) farClerk = i;
    }
    if (nearClerk >= 0) return Goal(EBotGoal::SlapClerk, nearClerk);

    // 4. Pay a pad in full.
    const int carriedValue = rView.carried * rView.pieceValue;
    if (int pad = CheapestPad(rView, carriedValue); pad >= 0) return Goal(EBotGoal::PayPad, pad);

    // 5. The staff room.
    if (!rView.staffRooms.empty() && !rView.Panel("HirePanel")) {
        const bool newStation = static_cast<int>(rView.circles.size()) > rMemory.circlesAtLastVisit;
        const bool due = newStation || rView.time - rMemory.lastStaffRoomVisit >= kStaffRoomRevisit;
        const bool hire = StationWantsClerk(rView) && (!rMemory.hireExhausted || newStation);
        if (due && (hire || UpgradeAffordable(rMemory))) {
            int room = 0;
            for (int i = 1; i < static_cast<int>(rView.staffRooms.size()); ++i)
                if (Distance(rView.player, rView.staffRooms[i].position) <
                    Distance(rView.player, rView.staffRooms[room].position))
                    room = i;
            return Goal(EBotGoal::VisitStaffRoom, room);
        }
    }

    // 6. A pile about to spill, or enough money lying about for the cheapest pad.
    const int fullest = FullestPile(rView);
    if (fullest >= 0) {
        const SeenPile& p = rView.piles[fullest];
        int lying = 0;
        for (const SeenPile& q : rView.piles) lying += q.pieces;
        const int cheapest = CheapestPad(rView, -1);
        const bool enough = cheapest >= 0 && (lying + rView.carried) * rView.pieceValue >= rView.pads[cheapest].price;
        if (enough || p.pieces >= kPileNearlyFull * static_cast<float>(p.capacity))
            return Goal(EBotGoal::CollectPile, fullest);
    }

    // 7. A lazing clerk farther away, a desk's first.
    if (farClerk >= 0) return Goal(EBotGoal::SlapClerk, farClerk);

    // 8. Work a station nobody staffs (keep working the one the avatar is on), the nearest desk
    // before any counter: the guests waiting to check in at a desk wait for ever, and while
    // sixty wait no new guests come, so an unstaffed desk can stop the whole hotel.
    int circle = -1;
    for (int i = 0; i < static_cast<int>(rView.circles.size()); ++i) {
        const SeenCircle& c = rView.circles[i];
        if (c.byPlayer) {
            circle = i;
            break;
        }
        if (c.staffed) continue;
        const SeenCircle* best = circle < 0 ? nullptr : &rView.circles[circle];
        if (!best || (c.desk && !best->desk) ||
            (c.desk == best->desk && Distance(rView.player, c.position) < Distance(rView.player, best->position)))
            circle = i;
    }
    if (circle >= 0) return Goal(EBotGoal::WorkCircle, circle);

    // 9. Money lying in a pile, once there is enough to be worth the walk.
    if (fullest >= 0 && rView.piles[fullest].pieces >= kPileWorthAWalk) return Goal(EBotGoal::CollectPile, fullest);

    // 10. Part of a price.
    if (rView.carried > 0)
        if (int pad = CheapestPad(rView, -1); pad >= 0) return Goal(EBotGoal::PayPad, pad);
    return {};
}

BotView WithoutUnreachable(const BotView& rView, const BotMemory& rMemory) {
    if (rMemory.unreachable.empty()) return rView;
    BotView v = rView;
    auto gone = [&](const auto& rThing) { return !rMemory.Reachable(rThing.name, rView.time); };
    std::erase_if(v.pads, gone);
    std::erase_if(v.piles, gone);
    std::erase_if(v.circles, gone);
    std::erase_if(v.staffRooms, gone);
    std::erase_if(v.clerks, gone);
    return v;
}

std::string BotChoice::Describe(const BotView& rView) const {
    switch (goal) {
        case EBotGoal::Wait: return "wait";
        case EBotGoal::TapButton: return fmt::format("tap {} on {}", button, panel);
        case EBotGoal::SlapClerk: {
            const engine::Vec3 p = rView.clerks[index].position;
            return fmt::format("slap clerk at ({:.1f}, {:.1f})", p.x, p.z);
        }
        case EBotGoal::PayPad: return fmt::format("pay pad {} ({})", rView.pads[index].name, rView.pads[index].price);
        case EBotGoal::VisitStaffRoom: return fmt::format("visit staff room {}", rView.staffRooms[index].name);
        case EBotGoal::CollectPile:
            return fmt::format("collect pile {} ({} pieces)", rView.piles[index].name, rView.piles[index].pieces);
        case EBotGoal::WorkCircle: return fmt::format("work desk {}", rView.circles[index].name);
    }
    return "wait";
}
