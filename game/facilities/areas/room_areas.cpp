/*
 * Registers both room areas; their behaviour is inline in the header.
 */
#include "game/facilities/areas/room_areas.h"

ENGINE_COMPONENT(CoffeeRoomArea);
ENGINE_COMPONENT(HotelRoomArea);
