/*
 * Opens or locks a whole group of rooms by one saved flag. Start and JudgeUnlock share
 * UnlockAllArea, but only an opening in play is broadcast.
 */
#include "game/facilities/room_area.h"

#include "engine/fx/renderers.h"
#include "game/core/event_center.h"
#include "game/core/game_data.h"
#include "game/core/money_text.h"
#include "game/player/unlock_team.h"

void RoomArea::Start() {
    if (GameData::IsBuildingUnlocked(Key())) {
        UnlockAllArea();
    } else {
        LockAllArea();
    }
}

void RoomArea::JudgeUnlock() {
    // Once the area is open, later calls stop here, so the event is not repeated.
    if (GameData::IsBuildingUnlocked(Key())) return;
    UnlockAllArea();
    // Only play opens rooms this way (a restored save opens them on start): announce it.
    EventCenter::Broadcast(GameEventType::AreaOpened, UnlockTeam::Humanise(GetNode()->Name()));
}

void RoomArea::ShowThreshold(int rThreshold) {
    for (engine::Node* room : RoomNodes()) {
        // Rooms without this child or its text label are skipped.
        engine::Node* plate = room ? room->Find("Locked/Label") : nullptr;
        if (auto* label = plate ? plate->GetComponent<engine::TextLabel>() : nullptr)
            label->text = "Opens at " + MoneyShortText(rThreshold);
    }
}

void RoomArea::UnlockAllArea() {
    TurnRooms(true);
    GameData::BuildingUnlock(Key());
}
