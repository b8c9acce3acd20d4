#include "game/facilities/check_team.h"

#include "engine/core/time.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/play_location.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/player/buy_team.h"
#include "game/staff/clerk.h"

void CheckTeam::DeclareFields(engine::FieldList<CheckTeam>& f) {
    f.Field("workLocation", &CheckTeam::workLocation)
        .Field("waitPosTransArray", &CheckTeam::waitPosTransArray)
        .Field("curBelongArea", &CheckTeam::curBelongArea)
        .Field("mSpriteRenderer", &CheckTeam::mSpriteRenderer);
}

void CheckTeam::Start() {
    mBuyTeam = GetComponent<BuyTeam>();
    mMultiCheck = GetComponentInParent<IMultiCheck>();
    mFacility = GetComponentInParent<BaseFacility>();
}

void CheckTeam::FixedUpdate() {
    if (!mBuyTeam->IsBought()) return;
    if (!IsFilled()) CallGuest();
    // A clerk shown asleep serves nobody: what the player sees is what the counter does.
    const bool served = Worker() && !IsLazingClerk(Worker());
    // The front guest rings for somebody to serve it.
    if (!mGuestWaitLineList.empty()) mGuestWaitLineList.front()->SetWaitingForService(!served);
    if (!served) return;
    if (mGuestWaitLineList.empty()) return;
    Guest* front = mGuestWaitLineList.front().Get();
    if (front->CurState != EGuestState::Waiting) return;  // still walking to the front place
    PlayLocation* spot = mMultiCheck->GetAEmptyPlayLocation();
    if (!spot) return;
    mCountTime += engine::Time::kFixedDeltaTime * WorkSpeedOf(Worker());  // a faster clerk serves sooner
    if (mSpriteRenderer) mSpriteRenderer->SetFloat("_Fill", 1.0f - mCountTime / mIntervalTime);
    if (mCountTime > mIntervalTime) {
        mCountTime = 0;
        ArrangeGuest(front, spot);
    }
}

void CheckTeam::CallGuest() {
    Guest* guest = GuestManager::Instance()->TakeActivityGuest(curBelongArea);
    if (!guest) return;
    JoinLine(mGuestWaitLineList, waitPosTransArray, guest, EGuestState::Waiting);
}

void CheckTeam::ArrangeGuest(Guest* rFirstWaitingGuest, PlayLocation* rPlayLocation) {
    // Reserved now: another counter of the room finds the next free spot on its next step.
    SendGuestToSpot(rFirstWaitingGuest, rPlayLocation);
    // Paid at the counter, before the guest has walked to the spot.
    mFacility->EarnMoney(rFirstWaitingGuest);
    LeaveLineFront(mGuestWaitLineList, waitPosTransArray, EGuestState::Waiting);
}

ENGINE_COMPONENT(CheckTeam);
