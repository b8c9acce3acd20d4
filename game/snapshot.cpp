#include "game/snapshot.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/store/store.h"
#include "game/core/away_earnings.h"
#include "game/core/game_data.h"
#include "game/facilities/base_facility.h"
#include "game/facilities/work_location.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/player_controller.h"
#include "game/screens/ui_manager.h"
#include "game/staff/clerk.h"

namespace {

nlohmann::json PlayerSection() {
    nlohmann::json player = nlohmann::json::object();
    if (PlayerController* pc = PlayerController::Instance()) {
        const engine::Vec3 p = pc->GetNode()->Position();
        player["position"] = {p.x, p.y, p.z};
        // Before the avatar's first Start (a one-frame run) it has no backpack yet: nothing carried.
        player["carried"] = pc->GetBackpack() ? pc->BackMoneyAmount() : 0;
    }
    return player;
}

/// "/Lobby/Desk0": the node's path from its scene root.
std::string NodePath(const engine::Node* rNode) {
    std::string path;
    for (const engine::Node* n = rNode; n; n = n->Parent()) path = "/" + n->Name() + path;
    return path;
}

/// The station whose work circle holds rWorker, or null.
const engine::Node* StationOf(const engine::Node* rWorker, engine::World& rWorld) {
    for (WorkLocation* circle : rWorld.FindAll<WorkLocation>(true))
        if (circle->Worker() == rWorker) {
            const auto* station = circle->GetComponentInParent<INeedClerk>();
            return station ? dynamic_cast<const engine::Component*>(station)->GetNode() : circle->GetNode();
        }
    return nullptr;
}

/// Every hired clerk, in scene order: its work state by name, the station it holds (its
/// node path, null when none) and the stamina left of its working period.
nlohmann::json ClerksSection(engine::World& rWorld) {
    nlohmann::json clerks = nlohmann::json::array();
    for (Clerk* clerk : rWorld.FindAll<Clerk>()) {
        const engine::Node* station = StationOf(clerk->GetNode(), rWorld);
        clerks.push_back({{"state", engine::EnumName(clerk->curWorkState)},
                          {"station", station ? nlohmann::json(NodePath(station)) : nlohmann::json()},
                          {"stamina", std::max(0.0f, clerk->RemainingWorkTime())}});
    }
    return clerks;
}

/// Every purchase team of the hotel, shown or not, in scene order: its saved key, whether it
/// is bought, the price still to pay and where its pad stands.
nlohmann::json TeamsSection(engine::World& rWorld) {
    nlohmann::json teams = nlohmann::json::array();
    for (BuyTeam* team : rWorld.FindAll<BuyTeam>(true)) {
        BuyLocation* pad = team->buyLocation.Get();
        if (!pad) continue;
        std::string key = pad->DataMoneyName();
        const std::string suffix = BuyLocation::kMoneySuffix;
        if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            key.resize(key.size() - suffix.size());
        const engine::Vec3 p = pad->GetNode()->Position();
        teams.push_back({{"key", key},
                         {"bought", team->IsBought()},
                         {"remaining", team->IsBought() ? 0 : pad->Amount},
                         {"pad", {p.x, p.y, p.z}}});
    }
    return teams;
}

/// The saved flags of the parts of the hotel that open as a whole.
nlohmann::json FlagsSection() {
    nlohmann::json flags = nlohmann::json::object();
    for (const char* key : {"CoffeeRoomArea", "HotelRoomArea", "SecondZone", "SecondZoneTeam", "ThirdZone", "ThirdZoneTeam"})
        flags[key] = GameData::IsBuildingUnlocked(key);
    for (int room = 0; room < 2; ++room) {
        const std::string key = LevelData::GetHRRoomData(room);
        flags[key] = GameData::IsBuildingUnlocked(key);
    }
    flags["IsFinishFistStep"] = GameData::IsFinishFistStep();
    return flags;
}

nlohmann::json StatsSection() {
    const HotelStats& stats = HotelStats::Get();
    nlohmann::json served = nlohmann::json::object();
    for (auto& [kind, count] : stats.servedByKind) served[kind] = count;
    return {{"guestsSpawned", stats.guestsSpawned}, {"checkIns", stats.checkIns}, {"visits", stats.visits},
            {"seated", stats.seated},             {"leftContent", stats.leftContent}, {"leftAngry", stats.leftAngry},
            {"servedByKind", served}};
}

/// The size of each of the seven guest queues, by the manager's field names.
nlohmann::json QueuesSection() {
    nlohmann::json queues = nlohmann::json::object();
    if (GuestManager* manager = GuestManager::Instance())
        for (int q = 0; q < GuestManager::kQueueCount; ++q) {
            const auto queue = static_cast<EGuestQueue>(q);
            queues[GuestManager::QueueName(queue)] = manager->Queue(queue).size();
        }
    return queues;
}

/// Guests in the hotel now (active) and guest characters made so far (instances).
nlohmann::json GuestsSection() {
    nlohmann::json guests = nlohmann::json::object();
    if (GuestManager* manager = GuestManager::Instance()) {
        int active = 0;
        for (auto& guest : manager->AllGuests())
            if (guest && guest->GetNode()->ActiveInHierarchy()) ++active;
        guests["active"] = active;
        guests["instances"] = manager->AllGuests().size();
    }
    return guests;
}

/// The tables of the open views, oldest first.
nlohmann::json OpenViewsSection() {
    nlohmann::json views = nlohmann::json::array();
    if (UIManager::IsInit())
        for (MG_AbstractView* view : UIManager::Instance()->GetViewPool())
            if (view->isOpen) views.push_back(view->VIEWTABLE);
    return views;
}

}  // namespace

nlohmann::json GameSnapshot() {
    engine::Runtime& rt = engine::Runtime::Get();
    nlohmann::json s;
    s["time"] = rt.GetTime().time;
    s["frames"] = rt.GetTime().frameCount;
    // The time of day is kept apart: everything else is the same on every run of one seed,
    // save and input.
    nlohmann::json store = nlohmann::json::object();
    nlohmann::json wallClock = nlohmann::json::object();
    if (rt.HasStore())
        for (auto& [key, value] : rt.GetStore().All()) (key == AwayEarnings::kLastPlayedKey ? wallClock : store)[key] = value;
    s["store"] = store;
    s["wallClock"] = wallClock;
    s["player"] = PlayerSection();
    s["queues"] = QueuesSection();
    s["guests"] = GuestsSection();
    s["clerks"] = ClerksSection(rt.GetWorld());
    s["openViews"] = OpenViewsSection();
    s["teams"] = TeamsSection(rt.GetWorld());
    s["flags"] = rt.HasStore() ? FlagsSection() : nlohmann::json::object();
    s["stats"] = StatsSection();
    if (rt.HasStore()) {
        s["hotel"] = GameData::HotelName(GameData::CurHotel());
        s["tier"] = GameData::CurTier();
    }
    const AwayEarnings::Report& away = AwayEarnings::LastReport();
    s["away"] = {{"seconds", away.seconds}, {"earned", away.earned}};
    return s;
}
