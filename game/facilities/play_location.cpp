#include "game/facilities/play_location.h"

#include "engine/app/runtime.h"
#include "game/facilities/base_facility.h"
#include "game/facilities/check_facility.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"

namespace {
// Guest animation indices of the spot variants.
constexpr int kSeatedAni = 2;
constexpr int kSpinAni = 3;
constexpr int kLyingAni = 5;
// Odds of staying in the area after a visit.
constexpr float kArea1StayAbove = 0.5f;
constexpr float kArea3StayAbove = 0.25f;
}  // namespace

void PlayLocation::DeclareFields(engine::FieldList<PlayLocation>& f) {
    f.Field("IsEmpty", &PlayLocation::IsEmpty)
        .Field("WorkInterval", &PlayLocation::WorkInterval)
        .Field("curBelongArea", &PlayLocation::curBelongArea);
}

Guest* PlayLocation::CurGuest() const {
    return mGuest.Get();
}

void PlayLocation::Start() {
    IsEmpty = true;
    playTrans = GetNode()->GetChild(0);
}

void PlayLocation::AcceptGuest(Guest* rGuest) {
    mGuest = rGuest;
    IsWorking = true;
}

void PlayLocation::FixedUpdate() {
    if (!IsWorking) return;
    // The guest is held on the spot for the whole visit, whatever else moves it.
    engine::Node* guest = mGuest->GetNode();
    guest->SetPosition(playTrans->Position());
    guest->SetRotation(playTrans->Rotation());

    mWorkCountTime += engine::Time::kFixedDeltaTime;
    if (mWorkCountTime > WorkInterval) FinishVisit();
}

void PlayLocation::FinishVisit() {
    mWorkCountTime = 0;
    IsWorking = false;
    IsEmpty = true;
    Guest* guest = mGuest.Get();
    ++HotelStats::Get().visits;
    HotelStats::Get().CountServed(GetComponentInParent<BaseFacility>());
    switch (curBelongArea) {
        case EBelongWaitArea::WaitArea1:
            // A guest goes on to area 2 only to a desk that can check it in, with room to wait
            // for it; when the spa has none it goes home after its lobby visits, content (kept
            // in the lobby it would take the place of the next guest, and a lobby of such
            // guests waits for ever).
            if (engine::GetRandom().Value() > kArea1StayAbove) {
                guest->MoveToWaitArea1RandomPosWaitForHaveFun();
            } else if (GuestManager::Instance()->SpaWaitHasRoom()) {
                guest->MoveToWaitArea2RandomPosWaitForCheck();
            } else {
                guest->Leave();
            }
            break;
        case EBelongWaitArea::WaitArea3:
            if (engine::GetRandom().Value() > kArea3StayAbove) {
                guest->MoveToWaitArea3RandomPosWaitForHaveFun();
            } else {
                guest->Leave();
            }
            break;
        case EBelongWaitArea::WaitArea2:
            break;  // area-2 spots give no further order
    }
}

void SeatLocation::AcceptGuest(Guest* rGuest) {
    PlayLocation::AcceptGuest(rGuest);
    rGuest->SetAni(kSeatedAni);
}

void SleepLocation::AcceptGuest(Guest* rGuest) {
    PlayLocation::AcceptGuest(rGuest);
    rGuest->SetAni(kLyingAni);
}

void SpinLocation::AcceptGuest(Guest* rGuest) {
    PlayLocation::AcceptGuest(rGuest);
    rGuest->SetAni(kSpinAni);
}

void SendGuestToSpot(Guest* rGuest, PlayLocation* rSpot, std::function<void(Guest*)> rOnArrival) {
    rSpot->IsEmpty = false;
    engine::Handle<Guest> guest(rGuest);
    engine::Handle<PlayLocation> spot(rSpot);
    rGuest->MoveToTarget(rSpot->GetNode()->Position(), [guest, spot, onArrival = std::move(rOnArrival)] {
        guest->CloseAI();
        spot->AcceptGuest(guest.Get());
        if (onArrival) onArrival(guest.Get());
    });
}

PlayLocation* FirstEmptyPlayLocation(const std::vector<engine::Handle<PlayLocation>>& rSpots) {
    for (auto& spot : rSpots)
        if (spot && spot->IsEmpty) return spot.Get();
    return nullptr;
}

ENGINE_COMPONENT(PlayLocation);
ENGINE_COMPONENT(SeatLocation);
ENGINE_COMPONENT(SleepLocation);
ENGINE_COMPONENT(SpinLocation);
