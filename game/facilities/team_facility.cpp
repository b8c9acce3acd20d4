#include "game/facilities/team_facility.h"

#include "game/core/game_data.h"
#include "game/player/buy_team.h"

void TeamFacility::DeclareFields(engine::FieldList<TeamFacility>& f) {
    f.Inherit<BaseFacility>()
        .Field("teamKey", &TeamFacility::teamKey)
        .Field("allBuyTeams", &TeamFacility::allBuyTeams);
}

void TeamFacility::Init() {
    for (size_t i = 0; i < allBuyTeams.size(); ++i) {
        BuyTeam* team = allBuyTeams[i].Get();
        team->Init(TeamKey(i));
        if (GameData::IsBuildingUnlocked(TeamKey(i))) {
            team->BuyStage();
        } else {
            team->RedeemStage();
        }
    }
}

void TeamFacility::BuyFacility(BuyTeam* rBuyTeam) {
    for (size_t i = 0; i < allBuyTeams.size(); ++i) {
        if (allBuyTeams[i].Get() != rBuyTeam) continue;
        rBuyTeam->BuyStage();
        GameData::BuildingUnlock(TeamKey(i));
    }
}

ENGINE_COMPONENT(TeamFacility);
