#include "game/facilities/toilet.h"

#include <algorithm>

#include "game/core/game_data.h"
#include "game/facilities/play_location.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"

void Toilet::DeclareFields(engine::FieldList<Toilet>& f) {
    f.Inherit<BaseFacility>()
        .Field("allBuyTeams", &Toilet::allBuyTeams)
        .Field("waitPosTransArray", &Toilet::waitPosTransArray)
        .Field("toiletIndex", &Toilet::toiletIndex)
        .Field("curBelongArea", &Toilet::curBelongArea)
        .Field("mAllPlayLocations", &Toilet::mAllPlayLocations);
}

void Toilet::Init() {
    for (size_t i = 0; i < allBuyTeams.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string key = LevelData::GetToiletData(toiletIndex, index);
        allBuyTeams[i]->buyLocation->Init(key);
        if (GameData::IsBuildingUnlocked(key)) {
            BuyTeam(index);
        } else {
            RedeemTeam(index);
        }
    }
}

void Toilet::BuyFacility(::BuyTeam* rBuyTeam) {
    for (size_t i = 0; i < allBuyTeams.size(); ++i)
        if (allBuyTeams[i].Get() == rBuyTeam) BuyTeam(static_cast<int>(i));
}

void Toilet::BuyTeam(int rIndex) {
    ::BuyTeam* team = allBuyTeams[static_cast<size_t>(rIndex)].Get();
    team->BuyStage();
    // The team's objects are shown now: its spots join the list, each once.
    for (PlayLocation* spot : team->GetComponentsInChildren<PlayLocation>())
        if (std::find(mAllPlayLocations.begin(), mAllPlayLocations.end(), spot) == mAllPlayLocations.end())
            mAllPlayLocations.emplace_back(spot);
    GameData::BuildingUnlock(LevelData::GetToiletData(toiletIndex, rIndex));
}

void Toilet::RedeemTeam(int rIndex) {
    allBuyTeams[static_cast<size_t>(rIndex)]->RedeemStage();
}

void Toilet::FixedUpdate() {
    if (!allBuyTeams[0]->IsBought()) return;
    if (!IsFilled()) CallGuest();
    if (mGuestWaitLineList.empty()) return;
    Guest* front = mGuestWaitLineList.front().Get();
    if (front->CurState != EGuestState::Waiting) return;  // still walking to its place
    for (auto& spot : mAllPlayLocations) {
        if (!spot->IsEmpty) continue;
        ArrangeGuest(front, spot);
        return;
    }
}

void Toilet::CallGuest() {
    Guest* guest = GuestManager::Instance()->TakeActivityGuest(curBelongArea);
    if (!guest) return;
    const size_t place = mGuestWaitLineList.size();
    mGuestWaitLineList.emplace_back(guest);
    WalkToWaitPos(guest, place);
}

void Toilet::WalkToWaitPos(Guest* rGuest, size_t rIndex) {
    engine::Handle<engine::Node> place = waitPosTransArray[rIndex];
    engine::Handle<Guest> guest(rGuest);
    rGuest->MoveToTarget(place->Position(), [guest, place] {
        guest->CurState = EGuestState::Waiting;
        guest->CloseAI();
        guest->SetAni(Guest::kIdleAni);
        engine::Node* node = guest->GetNode();
        node->SetPosition(place->Position());
        node->SetRotation(place->Rotation());
    });
}

void Toilet::ArrangeGuest(Guest* rFirstWaitingGuest, PlayLocation* rPlayLocation) {
    rPlayLocation->IsEmpty = false;
    engine::Handle<Guest> guest(rFirstWaitingGuest);
    engine::Handle<PlayLocation> spot(rPlayLocation);
    rFirstWaitingGuest->MoveToTarget(rPlayLocation->GetNode()->Position(), [guest, spot] {
        guest->CloseAI();
        spot->AcceptGuest(guest);
    });
    EarnMoney(rFirstWaitingGuest);

    mGuestWaitLineList.erase(mGuestWaitLineList.begin());
    for (size_t i = 0; i < mGuestWaitLineList.size(); ++i) WalkToWaitPos(mGuestWaitLineList[i], i);
}

ENGINE_COMPONENT(Toilet);
ENGINE_COMPONENT(ToiletArea);
