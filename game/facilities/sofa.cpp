#include "game/facilities/sofa.h"

#include "game/core/game_data.h"
#include "game/facilities/sofa_seat.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"

void Sofa::DeclareFields(engine::FieldList<Sofa>& f) {
    f.Inherit<BaseFacility>()
        .Field("allBuyTeams", &Sofa::allBuyTeams)
        .Field("sofaIndex", &Sofa::sofaIndex)
        .Field("curBelongWaitArea", &Sofa::curBelongWaitArea);
}

void Sofa::Init() {
    for (size_t i = 0; i < allBuyTeams.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string key = LevelData::GetSofaData(sofaIndex, index);
        allBuyTeams[i]->buyLocation->Init(key);
        if (GameData::IsBuildingUnlocked(key)) {
            BuyTeam(index);
        } else {
            RedeemTeam(index);
        }
    }
    RefreshSeats();
}

void Sofa::BuyFacility(::BuyTeam* rBuyTeam) {
    for (size_t i = 0; i < allBuyTeams.size(); ++i)
        if (allBuyTeams[i].Get() == rBuyTeam) BuyTeam(static_cast<int>(i));
}

void Sofa::BuyTeam(int rIndex) {
    allBuyTeams[static_cast<size_t>(rIndex)]->BuyStage();
    RefreshSeats();  // the seats just shown can be used
    GameData::BuildingUnlock(LevelData::GetSofaData(sofaIndex, rIndex));
}

void Sofa::RedeemTeam(int rIndex) {
    allBuyTeams[static_cast<size_t>(rIndex)]->RedeemStage();
}

void Sofa::RefreshSeats() {
    sofaSeats.clear();
    for (SofaSeat* seat : GetComponentsInChildren<SofaSeat>()) sofaSeats.emplace_back(seat);
}

void Sofa::Update() {
    if (!allBuyTeams[0]->IsBought()) return;
    for (auto& seat : sofaSeats)
        if (seat->IsEmpty) CallGuest(seat);
}

void Sofa::CallGuest(SofaSeat* rSofaSeat) {
    GuestManager* manager = GuestManager::Instance();
    Guest* guest = nullptr;
    switch (curBelongWaitArea) {
        case EBelongWaitArea::WaitArea1:
            guest = manager->GetAStandWaitForCheckGuestFromWaitArea1();
            if (guest) manager->JoinIntoFirstSitWaitForCheckGuestQueue(guest);
            break;
        case EBelongWaitArea::WaitArea2:
            guest = manager->GetAStandWaitForCheckGuestFromWaitArea2();
            if (guest) manager->JointIntoSecondSitWaitForCheckGuestQueue(guest);
            break;
        case EBelongWaitArea::WaitArea3:
            guest = manager->GetAStandWaitForHaveFunGuestFromWaitArea3();
            if (guest) manager->JointIntoThirdSitWaitForHaveFunGuestQueue(guest);
            break;
    }
    if (!guest) return;
    guest->FindSofaSeat(rSofaSeat);
    ++HotelStats::Get().seated;
    HotelStats::Get().CountServed(this);
}

ENGINE_COMPONENT(Sofa);
ENGINE_COMPONENT(SofaArea);
