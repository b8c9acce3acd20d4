/*
 * Runs the toilet's line in fixed steps, with at most one guest called in and one sent to a spot
 * per step. Guests enter through JoinLine, become ready when their arrival sets Waiting, and leave
 * from the front through ArrangeGuest.
 */
#include "game/facilities/toilet.h"

#include "game/facilities/play_location.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"

void Toilet::DeclareFields(engine::FieldList<Toilet>& f) {
    f.Inherit<SpotFacility>()
        .Field("waitPosTransArray", &Toilet::waitPosTransArray)
        .Field("toiletIndex", &Toilet::toiletIndex)
        .Field("curBelongArea", &Toilet::curBelongArea);
    DeclareSpotList(f);
}

void Toilet::FixedUpdate() {
    if (!IsTeamBought(0)) return;
    if (!IsFilled()) CallGuest();
    if (mGuestWaitLineList.empty()) return;
    Guest* front = mGuestWaitLineList.front().Get();
    if (front->CurState != EGuestState::Waiting) return;  // still walking to its place
    if (PlayLocation* spot = FirstEmptyPlayLocation(mAllPlayLocations)) ArrangeGuest(front, spot);
}

void Toilet::CallGuest() {
    Guest* guest = GuestManager::Instance()->TakeActivityGuest(curBelongArea);
    if (!guest) return;
    JoinLine(mGuestWaitLineList, waitPosTransArray, guest, EGuestState::Waiting);
}

void Toilet::ArrangeGuest(Guest* rFirstWaitingGuest, PlayLocation* rPlayLocation) {
    SendGuestToSpot(rFirstWaitingGuest, rPlayLocation);
    EarnMoney(rFirstWaitingGuest);
    // Removes whoever is at the front, so rFirstWaitingGuest must be the front guest, as
    // FixedUpdate passes it.
    LeaveLineFront(mGuestWaitLineList, waitPosTransArray, EGuestState::Waiting);
}

ENGINE_COMPONENT(Toilet);
ENGINE_COMPONENT(ToiletArea);
