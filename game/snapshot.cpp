#include "game/snapshot.h"

#include "engine/app/runtime.h"
#include "engine/store/store.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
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

/// Every hired clerk, in scene order, with its work state by name.
nlohmann::json ClerksSection(engine::World& rWorld) {
    nlohmann::json clerks = nlohmann::json::array();
    for (Clerk* clerk : rWorld.FindAll<Clerk>()) clerks.push_back({{"state", engine::EnumName(clerk->curWorkState)}});
    return clerks;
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
    nlohmann::json store = nlohmann::json::object();
    if (rt.HasStore())
        for (auto& [key, value] : rt.GetStore().All()) store[key] = value;
    s["store"] = store;
    s["player"] = PlayerSection();
    s["queues"] = QueuesSection();
    s["guests"] = GuestsSection();
    s["clerks"] = ClerksSection(rt.GetWorld());
    s["openViews"] = OpenViewsSection();
    return s;
}
