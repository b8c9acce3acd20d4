#include "game/player/unlock_team.h"

#include "engine/core/log.h"

void UnlockTeam::UnlockStage() {
    engine::log::InfoText("解锁");
    for (auto& n : hideArray) n->SetActive(false);
    for (auto& n : showArray) n->SetActive(true);
}

void UnlockTeam::LockStage() {
    for (auto& n : hideArray) n->SetActive(true);
    for (auto& n : showArray) n->SetActive(false);
}

ENGINE_COMPONENT(UnlockTeam);
