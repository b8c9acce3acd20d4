/*
 * Runs a reception desk's line and its check-in timer. Each UpdateData step first tries to call a
 * guest, then looks at the worker, and only then advances the service of the front guest. When the
 * time is up, ArrangeGuest sends that guest on, takes the payment and moves the line up. The
 * elapsed time stays in mCountTime between steps, so an early return leaves it as it was.
 */
#include "game/facilities/check_facility.h"

#include "engine/app/runtime.h"
#include "engine/core/time.h"
#include "game/core/game_data.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"
#include "game/player/character.h"
#include "game/player/player_controller.h"
#include "game/staff/clerk.h"

void CheckFacility::DeclareFields(engine::FieldList<CheckFacility>& f) {
    f.Inherit<TeamFacility>()
        .Field("curWorkPose", &CheckFacility::curWorkPose)
        .Field("workLocation", &CheckFacility::workLocation).Required()
        .Field("waitPosTransArray", &CheckFacility::waitPosTransArray).Required()
        .Field("curBelongArea", &CheckFacility::curBelongArea)
        .Field("checkIndex", &CheckFacility::checkIndex).AtLeast(0)
        .NeedsInScene<GuestManager>();
}

void CheckFacility::EnterWorkLocation(engine::Node* rWorker) {
    if (!workLocation->TakeWorker(rWorker)) return;  // the held worker stays
    Character* character = rWorker->GetComponent<Character>();
    // Reached only with a newly taken worker, who must carry a Character.
    if (curWorkPose == EWorkPose::Sit) {
        character->Sit();
    } else {
        character->Stand();
    }
}

void CheckFacility::UpdateData() {
    if (!IsTeamBought(0)) return;
    // The spa checks a guest in only while its activities can take one more in time.
    const bool room = curBelongArea != EBelongWaitArea::WaitArea2 ||
                      GuestManager::Instance()->SpaHasRoom(static_cast<int>(mGuestWaitLineList.size()));
    // Calling comes before the worker test, so an unattended desk still fills its line, by at most
    // one guest a step.
    if (!IsFilled() && room) CallGuest();
    engine::Node* worker = Worker();
    const bool served = worker && !IsLazingClerk(worker);
    // The front guest rings for somebody to check it in.
    if (!mGuestWaitLineList.empty()) mGuestWaitLineList.front()->SetWaitingForService(!served);
    if (!served) return;
    if (mGuestWaitLineList.empty()) return;
    Guest* front = mGuestWaitLineList.front().Get();
    if (front->CurState != EGuestState::Checking) return;  // still walking to the front place
    // At work speed 2 the count passes 1.0 after just over half a second of service.
    mCountTime += engine::Time::kFixedDeltaTime * WorkSpeedOf(worker);  // a faster clerk is sooner done
    if (mCountTime > mIntervalTime) {
        // The excess over the interval is dropped, so the next guest starts from zero.
        mCountTime = 0;
        ArrangeGuest(front);
    }
}

void CheckFacility::CallGuest() {
    Guest* guest = GuestManager::Instance()->TakeCheckInGuest(curBelongArea);
    if (!guest) return;
    JoinLine(mGuestWaitLineList, waitPosTransArray, guest, EGuestState::Checking);
}

void CheckFacility::ArrangeGuest(Guest* rFirstCheckGuest) {
    switch (curBelongArea) {
        case EBelongWaitArea::WaitArea2:
            rFirstCheckGuest->MoveToWaitArea3RandomPosWaitForHaveFun();
            break;
        case EBelongWaitArea::WaitArea1:
            rFirstCheckGuest->MoveToWaitArea1RandomPosWaitForHaveFun();
            break;
        // No onward order is given here, yet the guest still pays and leaves the line below.
        case EBelongWaitArea::WaitArea3:
            break;
    }
    EarnMoney(rFirstCheckGuest);
    ++HotelStats::Get().checkIns;
    HotelStats::Get().CountServed(this);
    LeaveLineFront(mGuestWaitLineList, waitPosTransArray, EGuestState::Checking);
}

bool IsLazingClerk(const engine::Node* rWorker) {
    // The player is ruled out first; a worker without a Clerk component also counts as awake.
    // rWorker must not be null.
    if (PlayerController* player = PlayerController::Instance(); player && player->GetNode() == rWorker)
        return false;
    const Clerk* clerk = rWorker->GetComponent<Clerk>();
    return clerk && clerk->curWorkState == EWorkState::Laze;
}

bool CheckFacility::AnyOpenFor(EBelongWaitArea rArea) {
    // Searches the scene's desks anew on each call and stops at the first match.
    for (CheckFacility* desk : engine::Runtime::Get().GetWorld().FindAll<CheckFacility>())
        if (desk->curBelongArea == rArea && desk->IsEnabled()) return true;
    return false;
}

ENGINE_COMPONENT(CheckFacility);
