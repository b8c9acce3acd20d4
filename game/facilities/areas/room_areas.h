#pragma once
/// The two room areas of the lobby: every coffee room opens at once when total earnings
/// reach 400, every hotel room at 500 on the first tier (LevelManager tests the thresholds); each remembers
/// under its key that it is open.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "game/facilities/room_area.h"
#include "game/facilities/rooms/service_rooms.h"

/// Opens and locks a list of rooms that carry UnlockTeamTurn, in list order.
template <class Room>
std::vector<engine::Node*> AreaRoomNodes(const std::vector<engine::Handle<Room>>& rRooms) {
    std::vector<engine::Node*> nodes;
    for (auto& room : rRooms)
        if (room) nodes.push_back(room->GetNode());
    return nodes;
}

template <class Room>
void TurnAreaRooms(const std::vector<engine::Handle<Room>>& rRooms, bool rUnlocked) {
    for (auto& room : rRooms)
        if (room) room->UnlockTeamTurn(rUnlocked);
}

class CoffeeRoomArea : public RoomArea {
public:
    std::vector<engine::Handle<CoffeeRoom>> allCoffeeRooms;
    static void DeclareFields(engine::FieldList<CoffeeRoomArea>& f) {
        f.Field("allCoffeeRooms", &CoffeeRoomArea::allCoffeeRooms);
    }

protected:
    std::string Key() const override { return "CoffeeRoomArea"; }
    void TurnRooms(bool rUnlocked) override { TurnAreaRooms(allCoffeeRooms, rUnlocked); }
    std::vector<engine::Node*> RoomNodes() const override { return AreaRoomNodes(allCoffeeRooms); }
};

class HotelRoomArea : public RoomArea {
public:
    std::vector<engine::Handle<HotelRoom>> hotelRooms;
    static void DeclareFields(engine::FieldList<HotelRoomArea>& f) {
        f.Field("hotelRooms", &HotelRoomArea::hotelRooms);
    }

protected:
    std::string Key() const override { return "HotelRoomArea"; }
    void TurnRooms(bool rUnlocked) override { TurnAreaRooms(hotelRooms, rUnlocked); }
    std::vector<engine::Node*> RoomNodes() const override { return AreaRoomNodes(hotelRooms); }
};
