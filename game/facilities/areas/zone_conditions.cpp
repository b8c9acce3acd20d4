/*
 * Implements two kinds of condition. The first-step one acts by itself, polling its team and
 * switching its objects; the share one only answers when JudgeCondition is called.
 */
#include "game/facilities/areas/zone_conditions.h"

#include <cmath>

#include "game/core/game_data.h"
#include "game/player/buy_team.h"

void CheckFacilityUnlockCondition::DeclareFields(engine::FieldList<CheckFacilityUnlockCondition>& f) {
    f.Inherit<UnlockCondition>()
        .Field("buyTeam", &CheckFacilityUnlockCondition::buyTeam)
        .Field("unlockObjs", &CheckFacilityUnlockCondition::unlockObjs);
}

bool CheckFacilityUnlockCondition::JudgeCondition() {
    return buyTeam && buyTeam->IsBought();
}

void CheckFacilityUnlockCondition::Start() {
    if (GameData::IsFinishFistStep()) {
        UnlockAll();
    } else {
        LockAll();
    }
}

void CheckFacilityUnlockCondition::FixedUpdate() {
    // Once the saved flag is set this returns early, so the objects are switched on once and later
    // changes to them are not overridden.
    if (GameData::IsFinishFistStep() || !JudgeCondition()) return;
    GameData::SetIsFinishFistStep(true);
    UnlockAll();
}

void CheckFacilityUnlockCondition::UnlockAll() {
    for (auto& obj : unlockObjs)
        if (obj) obj->SetActive(true);
}

void CheckFacilityUnlockCondition::LockAll() {
    // Hides the objects on a fresh save; empty entries are skipped.
    for (auto& obj : unlockObjs)
        if (obj) obj->SetActive(false);
}

void BoughtShareCondition::DeclareFields(engine::FieldList<BoughtShareCondition>& f) {
    f.Inherit<UnlockCondition>().Field("allBuyTeams", &BoughtShareCondition::allBuyTeams);
}

int BoughtShareCondition::Needed(size_t rTeamCount) {
    // In single precision, as the share is set: 0.6f × 5 is 3, × 4 is 2.4 and needs 2.
    return static_cast<int>(std::floor(kShare * static_cast<float>(rTeamCount)));
}

bool BoughtShareCondition::JudgeCondition() {
    int bought = 0;
    for (auto& team : allBuyTeams)
        if (team && team->IsBought()) ++bought;
    // Empty entries still count towards the list's size but never as bought: five entries with one
    // empty need 3 of the remaining 4.
    return bought >= Needed(allBuyTeams.size());
}

ENGINE_COMPONENT(CheckFacilityUnlockCondition);
ENGINE_COMPONENT(SecondZoneUnlockCondition);
ENGINE_COMPONENT(ThirdZoneUnlockCondition);
