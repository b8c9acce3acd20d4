/*
 * Gives HotelRoom its own guest calling, with no counter or worker involved: each fixed step it
 * looks for a free spot first and only then takes a guest from the queue, so a full room draws
 * nobody.
 */
#include "game/facilities/rooms/service_rooms.h"

#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"

void HotelRoom::DeclareFields(engine::FieldList<HotelRoom>& f) {
    f.Inherit<AreaRoom>().Field("hotelIndex", &HotelRoom::hotelIndex);
}

void HotelRoom::FixedUpdate() {
    if (!IsTeamBought(kServingTeam)) return;
    if (PlayLocation* spot = FirstEmptyPlayLocation(mAllPlayLocations)) CallGuestToPlay(spot);
}

void HotelRoom::CallGuestToPlay(PlayLocation* rPlayLocation) {
    // Always from area 1, whatever the spot's area (that decides where the guest goes after).
    Guest* guest = GuestManager::Instance()->GetAHaveFunGuest();
    // With nobody waiting, the spot has not been reserved yet and stays free.
    if (!guest) return;
    // The walk outlasts this call, so the callback holds a handle it can test on arrival instead
    // of a bare pointer.
    engine::Handle<HotelRoom> room(this);
    SendGuestToSpot(guest, rPlayLocation, [room](Guest* rGuest) {
        if (room) room->EarnMoney(rGuest);  // paid on reaching the bed
    });
}

void CoffeeRoom::DeclareFields(engine::FieldList<CoffeeRoom>& f) {
    f.Inherit<AreaRoom>().Field("coffeeIndex", &CoffeeRoom::coffeeIndex);
    DeclareSpotList(f);
}

ENGINE_COMPONENT(HotelRoom);
ENGINE_COMPONENT(CoffeeRoom);
ENGINE_COMPONENT(BathRoom);
ENGINE_COMPONENT(BurgerShop);
ENGINE_COMPONENT(FitnessRoom);
ENGINE_COMPONENT(Natatorium);
ENGINE_COMPONENT(SaunaRoom);
