/*
 * Moves guests from an area's standing queue onto free sofa seats, one guest per seat. Update
 * scans a cached seat list, which is rebuilt when a team is bought or restored.
 */
#include "game/facilities/sofa.h"

#include "game/facilities/sofa_seat.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"

void Sofa::DeclareFields(engine::FieldList<Sofa>& f) {
    f.Inherit<TeamFacility>()
        .Field("sofaIndex", &Sofa::sofaIndex)
        .Field("curBelongWaitArea", &Sofa::curBelongWaitArea);
}

void Sofa::RefreshSeats() {
    sofaSeats.clear();
    for (SofaSeat* seat : GetComponentsInChildren<SofaSeat>()) sofaSeats.emplace_back(seat);
}

void Sofa::Update() {
    if (!IsTeamBought(0)) return;
    for (auto& seat : sofaSeats)
        if (seat->IsEmpty) CallGuest(seat);
}

void Sofa::CallGuest(SofaSeat* rSofaSeat) {
    GuestManager* manager = GuestManager::Instance();
    Guest* guest = manager->Take(GuestManager::StandingQueueOf(curBelongWaitArea));
    if (!guest) return;
    // Take has already removed the guest from the standing queue, so the waiting total stays
    // unchanged by this move.
    manager->Join(GuestManager::SeatedQueueOf(curBelongWaitArea), guest);
    guest->FindSofaSeat(rSofaSeat);
    ++HotelStats::Get().seated;
    HotelStats::Get().CountServed(this);
}

ENGINE_COMPONENT(Sofa);
ENGINE_COMPONENT(SofaArea);
