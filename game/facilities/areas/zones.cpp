/*
 * Keeps a zone's progress in two saved flags, one for the zone and one for its team, and caches
 * neither: IsOpen reads the saved state on every call. A restored zone and one opened in play go
 * through the same pair, UnlockAllArea and then SetUpZoneTeam, so both end in the same state.
 */
#include "game/facilities/areas/zones.h"

#include "game/core/game_data.h"
#include "game/facilities/areas/unlock_condition.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/unlock_team.h"

bool Zone::IsOpen() const {
    return GameData::IsBuildingUnlocked(ZoneKey());
}

bool Zone::IsTeamBought() const {
    return mZoneBuyTeam && mZoneBuyTeam->IsBought();
}

void Zone::Start() {
    mUnlockTeam = GetComponent<UnlockTeam>();
    mUnlockCondition = GetComponent<UnlockCondition>();
    mZoneBuyTeam = GetComponent<::BuyTeam>();
    if (!IsOpen()) {
        // The pad gets no key here; SetUpZoneTeam hands it over once FixedUpdate opens the zone.
        LockAllArea();
        return;
    }
    UnlockAllArea();
    SetUpZoneTeam();
}

void Zone::FixedUpdate() {
    // A zone without a condition never opens in play (only from the saved flag).
    if (IsOpen() || !mUnlockCondition || !mUnlockCondition->JudgeCondition()) return;
    UnlockAllArea();
    SetUpZoneTeam();
}

void Zone::BuyFacility(::BuyTeam*) {
    BuyTeam();
}

void Zone::SetUpZoneTeam() {
    mZoneBuyTeam->buyLocation->Init(ZoneTeamKey());
    if (GameData::IsBuildingUnlocked(ZoneTeamKey())) {
        BuyTeam();
    } else {
        RedeemTeam();
    }
}

void Zone::UnlockAllArea() {
    mUnlockTeam->UnlockStage();
    GameData::BuildingUnlock(ZoneKey());
}

void Zone::LockAllArea() {
    mUnlockTeam->LockStage();
}

void Zone::BuyTeam() {
    mZoneBuyTeam->BuyStage();
    // On a restore the flag is already set and is just written again.
    GameData::BuildingUnlock(ZoneTeamKey());
}

void Zone::RedeemTeam() {
    mZoneBuyTeam->RedeemStage();
}

ENGINE_COMPONENT(SecondZone);
ENGINE_COMPONENT(ThirdZone);
