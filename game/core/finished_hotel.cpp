/*
 * Writes the value 1 straight into the store, for teams found in the world and then for fixed area
 * keys, without telling any scene object.
 */
#include "game/core/finished_hotel.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"

void SaveEveryPurchase(engine::World& rWorld, engine::Store& rStore) {
    for (BuyTeam* team : rWorld.FindAll<BuyTeam>(true)) {
        std::string key = team->buyLocation->DataMoneyName();
        if (key.empty()) continue;  // a zone's own pad: its key is set below
        // Cuts the suffix to get the team's own flag: CheckArea_0_0_Money becomes CheckArea_0_0.
        key.resize(key.size() - std::string(BuyLocation::kMoneySuffix).size());
        rStore.SetInt(key, 1);
    }
    for (const char* key : {"SecondZone", "SecondZoneTeam", "ThirdZone", "ThirdZoneTeam", "CoffeeRoomArea",
                            "HotelRoomArea", "HRArea_0", "HRArea_1", "IsFinishFistStep"})
        rStore.SetInt(key, 1);
}
