#include "game/facilities/room_area.h"

#include "game/core/game_data.h"

void RoomArea::Start() {
    if (GameData::IsBuildingUnlocked(Key())) {
        UnlockAllArea();
    } else {
        LockAllArea();
    }
}

void RoomArea::JudgeUnlock() {
    if (!GameData::IsBuildingUnlocked(Key())) UnlockAllArea();
}

void RoomArea::UnlockAllArea() {
    TurnRooms(true);
    GameData::BuildingUnlock(Key());
}
