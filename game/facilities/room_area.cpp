#include "game/facilities/room_area.h"

#include "game/core/event_center.h"
#include "game/core/game_data.h"
#include "game/player/unlock_team.h"

void RoomArea::Start() {
    if (GameData::IsBuildingUnlocked(Key())) {
        UnlockAllArea();
    } else {
        LockAllArea();
    }
}

void RoomArea::JudgeUnlock() {
    if (GameData::IsBuildingUnlocked(Key())) return;
    UnlockAllArea();
    // Only play opens rooms this way (a restored save opens them on start): announce it.
    EventCenter::Broadcast(GameEventType::AreaOpened, UnlockTeam::Humanise(GetNode()->Name()));
}

void RoomArea::UnlockAllArea() {
    TurnRooms(true);
    GameData::BuildingUnlock(Key());
}
