/*
 * Keeps a room's locked or open state in step with the saved building data. Start applies the
 * saved state, then FixedUpdate polls the condition until the room opens.
 */
#include "game/facilities/areas/hr_room.h"

#include "game/core/game_data.h"
#include "game/player/buy_team.h"
#include "game/player/unlock_team.h"

void HRRoomUnlockCondition::DeclareFields(engine::FieldList<HRRoomUnlockCondition>& f) {
    f.Inherit<UnlockCondition>()
        .Field("buyTeam1", &HRRoomUnlockCondition::buyTeam1)
        .Field("buyTeam2", &HRRoomUnlockCondition::buyTeam2);
}

bool HRRoomUnlockCondition::JudgeCondition() {
    // An unset or destroyed team counts as not bought, so two empty handles keep the room locked.
    return (buyTeam1 && buyTeam1->IsBought()) || (buyTeam2 && buyTeam2->IsBought());
}

void HRRoom::DeclareFields(engine::FieldList<HRRoom>& f) { f.Field("index", &HRRoom::index); }

bool HRRoom::IsOpen() const { return GameData::IsBuildingUnlocked(LevelData::GetHRRoomData(index)); }

void HRRoom::Start() {
    mUnlockTeam = GetComponent<UnlockTeam>();
    mUnlockCondition = GetComponent<HRRoomUnlockCondition>();
    if (IsOpen()) {
        UnlockRoom();
    } else {
        LockRoom();
    }
}

void HRRoom::FixedUpdate() {
    // The saved state is tested first, so an open room no longer polls its condition. A room
    // without a condition never opens here.
    if (IsOpen() || !mUnlockCondition || !mUnlockCondition->JudgeCondition()) return;
    UnlockRoom();
}

void HRRoom::UnlockRoom() {
    // Start also comes through here for a room already open, so the node needs an UnlockTeam in
    // either state.
    mUnlockTeam->UnlockStage();
    GameData::BuildingUnlock(LevelData::GetHRRoomData(index));
}

void HRRoom::LockRoom() { mUnlockTeam->LockStage(); }

ENGINE_COMPONENT(HRRoomUnlockCondition);
ENGINE_COMPONENT(HRRoom);
