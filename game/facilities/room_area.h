#pragma once
/// RoomArea: a group of rooms that opens all at once when total earnings reach its
/// threshold (tested by LevelManager) and remembers under its key that it is open.
/// The coffee and hotel room areas derive from it.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class RoomArea : public engine::Component {
public:
    /// On start: open the rooms when the key is set, else keep them locked.
    void Start() override;
    /// Opens the rooms and saves the key, unless the key is already set.
    void JudgeUnlock();
    /// Writes the earnings that open the rooms on each locked room's plate ("Locked/Label").
    void ShowThreshold(int rThreshold);

protected:
    /// The saved flag of the area ("CoffeeRoomArea", "HotelRoomArea").
    virtual std::string Key() const = 0;
    /// Shows (true) or hides (false) every room's purchase team, in order.
    virtual void TurnRooms(bool rUnlocked) = 0;
    /// The rooms' nodes, in order.
    virtual std::vector<engine::Node*> RoomNodes() const = 0;

private:
    void UnlockAllArea();
    void LockAllArea() { TurnRooms(false); }
};
