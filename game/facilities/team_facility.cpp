/*
 * Restores purchase teams from their saved flags and records new purchases. Both paths end in the
 * private BuyTeam, so a restored team repeats every step of a fresh purchase, saving its flag
 * again included.
 */
#include "game/facilities/team_facility.h"

#include <algorithm>

#include "engine/core/kill_point.h"
#include "game/core/game_data.h"
#include "game/facilities/play_location.h"
#include "game/player/buy_team.h"

void TeamFacility::DeclareFields(engine::FieldList<TeamFacility>& f) {
    f.Inherit<BaseFacility>().Field("allBuyTeams", &TeamFacility::allBuyTeams);
}

void TeamFacility::Init() {
    for (size_t i = 0; i < allBuyTeams.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string key = TeamKey(index);
        allBuyTeams[i]->Init(key);
        if (GameData::IsBuildingUnlocked(key)) {
            BuyTeam(index);
        } else {
            RedeemTeam(index);
        }
    }
    OnTeamsRestored();
}

void TeamFacility::BuyFacility(::BuyTeam* rBuyTeam) {
    // The loop does not stop at a match: a team listed at 0 and 2 gets both keys saved.
    for (size_t i = 0; i < allBuyTeams.size(); ++i)
        if (allBuyTeams[i].Get() == rBuyTeam) BuyTeam(static_cast<int>(i));
}

bool TeamFacility::IsTeamBought(size_t rIndex) const {
    // The range test comes first: a hotel room with one team asks for index 1, and 1 < 1 gives
    // false.
    return rIndex < allBuyTeams.size() && allBuyTeams[rIndex] && allBuyTeams[rIndex]->IsBought();
}

void TeamFacility::BuyTeam(int rIndex) {
    ::BuyTeam* team = allBuyTeams[static_cast<size_t>(rIndex)].Get();
    // Must precede OnTeamBought, which finds only active spots.
    team->BuyStage();
    OnTeamBought(*team);
    engine::KillPoint("TeamBoughtBeforeSaved");
    GameData::BuildingUnlock(TeamKey(rIndex));
}

void TeamFacility::RedeemTeam(int rIndex) {
    allBuyTeams[static_cast<size_t>(rIndex)]->RedeemStage();
}

// Spots already listed keep their place: [A] plus a team showing A and B gives [A, B].
void SpotFacility::OnTeamBought(::BuyTeam& rTeam) {
    // The team's objects are shown now: its spots join the list, each once.
    for (PlayLocation* spot : rTeam.GetComponentsInChildren<PlayLocation>())
        if (std::find(mAllPlayLocations.begin(), mAllPlayLocations.end(), spot) == mAllPlayLocations.end())
            mAllPlayLocations.emplace_back(spot);
}
