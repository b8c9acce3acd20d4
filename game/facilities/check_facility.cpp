#include "game/facilities/check_facility.h"

#include "engine/core/time.h"
#include "game/core/game_data.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/character.h"
#include "game/player/player_controller.h"
#include "game/staff/clerk.h"

void CheckFacility::DeclareFields(engine::FieldList<CheckFacility>& f) {
    f.Inherit<BaseFacility>()
        .Field("curWorkPose", &CheckFacility::curWorkPose)
        .Field("workLocation", &CheckFacility::workLocation).Required()
        .Field("allBuyTeams", &CheckFacility::allBuyTeams).Required()
        .Field("waitPosTransArray", &CheckFacility::waitPosTransArray).Required()
        .Field("curBelongArea", &CheckFacility::curBelongArea)
        .Field("checkIndex", &CheckFacility::checkIndex).AtLeast(0)
        .NeedsInScene<GuestManager>();
}

void CheckFacility::Init() {
    for (size_t i = 0; i < allBuyTeams.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string key = LevelData::GetCheckData(checkIndex, index);
        allBuyTeams[i]->buyLocation->Init(key);
        if (GameData::IsBuildingUnlocked(key)) {
            BuyTeam(index);
        } else {
            RedeemTeam(index);
        }
    }
}

void CheckFacility::BuyTeam(int rIndex) {
    allBuyTeams[rIndex]->BuyStage();
    GameData::BuildingUnlock(LevelData::GetCheckData(checkIndex, rIndex));
}

void CheckFacility::RedeemTeam(int rIndex) {
    allBuyTeams[rIndex]->RedeemStage();
}

void CheckFacility::BuyFacility(::BuyTeam* rBuyTeam) {
    for (size_t i = 0; i < allBuyTeams.size(); ++i)
        if (allBuyTeams[i].Get() == rBuyTeam) BuyTeam(static_cast<int>(i));
}

void CheckFacility::EnterWorkLocation(engine::Node* rWorker) {
    if (!workLocation->TakeWorker(rWorker)) return;  // the held worker stays
    Character* character = rWorker->GetComponent<Character>();
    if (curWorkPose == EWorkPose::Sit) {
        character->Sit();
    } else {
        character->Stand();
    }
}

void CheckFacility::UpdateData() {
    if (!allBuyTeams[0]->IsBought()) return;
    if (!IsFilled()) CallGuest();
    engine::Node* worker = Worker();
    if (!worker) return;
    if (IsLazingClerk(worker)) return;
    if (mGuestWaitLineList.empty()) return;
    Guest* front = mGuestWaitLineList.front().Get();
    if (front->CurState != EGuestState::Checking) return;  // still walking to the front place
    mCountTime += engine::Time::kFixedDeltaTime;
    if (mCountTime > mIntervalTime) {
        mCountTime = 0;
        ArrangeGuest(front);
    }
}

void CheckFacility::CallGuest() {
    GuestManager* manager = GuestManager::Instance();
    Guest* guest = nullptr;
    switch (curBelongArea) {
        case EBelongWaitArea::WaitArea1:
            guest = manager->GetASitWaitForCheckGuestFromWaitArea1();
            if (guest) {
                guest->LeaveSofaSeat();
            } else {
                guest = manager->GetAStandWaitForCheckGuestFromWaitArea1();
            }
            break;
        case EBelongWaitArea::WaitArea2:
            guest = manager->GetASitWaitForCheckGuestFromWaitArea2();
            if (guest) {
                guest->LeaveSofaSeat();
            } else {
                guest = manager->GetAStandWaitForCheckGuestFromWaitArea2();
            }
            break;
        case EBelongWaitArea::WaitArea3:
            break;  // nobody checks in in area 3
    }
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
        case EBelongWaitArea::WaitArea3:
            break;
    }
    EarnMoney(rFirstCheckGuest);
    LeaveLineFront(mGuestWaitLineList, waitPosTransArray, EGuestState::Checking);
}

bool IsLazingClerk(const engine::Node* rWorker) {
    if (PlayerController* player = PlayerController::Instance(); player && player->GetNode() == rWorker)
        return false;
    const Clerk* clerk = rWorker->GetComponent<Clerk>();
    return clerk && clerk->curWorkState == EWorkState::Laze;
}

ENGINE_COMPONENT(CheckFacility);
