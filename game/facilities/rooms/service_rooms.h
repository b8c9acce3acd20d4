#pragma once
/// The service rooms, where guests spend their visits: hotel rooms, coffee rooms, baths,
/// burger shops, fitness rooms, swimming pools and saunas. All seven are a SpotFacility: a
/// number naming the room in its saved keys, purchase teams bought one by one, and a spot
/// list that grows with every bought team. What each kind adds is small:
///   HotelRoom    calls area-1 guests who wait for an activity itself, one a step, once its
///                second team is bought, and is paid when the guest reaches the bed
///   the others   hand out free spots to the service counters inside them (IMultiCheck); the
///                counters call, serve and send the guests and pay the room's cash pile
///   HotelRoom and CoffeeRoom can be locked and opened as a whole by their area.
#include <string>

#include "engine/content/type_registry.h"
#include "game/core/game_data.h"
#include "game/facilities/facility_types.h"
#include "game/facilities/play_location.h"
#include "game/facilities/team_facility.h"
#include "game/player/unlock_team.h"

/// A room whose service counters fill its spots: every counter draws from the same list.
class MultiCheckRoom : public SpotFacility, public IMultiCheck {
public:
    /// The first free spot in list order, or null; not reserved.
    PlayLocation* GetAEmptyPlayLocation() override { return FirstEmptyPlayLocation(mAllPlayLocations); }
    static void DeclareFields(engine::FieldList<MultiCheckRoom>& f) { f.Inherit<SpotFacility>(); }
};

/// A room its area shows or hides as a whole through the UnlockTeam on the room's node.
template <class Room>
class AreaRoom : public Room {
public:
    /// true: the room's unlock stage (its teams shown); false: its lock stage.
    void UnlockTeamTurn(bool rIsUnlock) {
        mUnlockTeam = this->template GetComponent<UnlockTeam>();
        if (rIsUnlock) {
            mUnlockTeam->UnlockStage();
        } else {
            mUnlockTeam->LockStage();
        }
    }
    static void DeclareFields(engine::FieldList<AreaRoom>& f) { f.template Inherit<Room>(); }

private:
    engine::Handle<UnlockTeam> mUnlockTeam;
};

/// A shop-like room numbered by shopIndex, its teams saved under rKey(shopIndex, team).
template <std::string (*Key)(int, int)>
class ShopRoom : public MultiCheckRoom {
public:
    int shopIndex = 0;
    std::string TeamKey(int rIndex) const override { return Key(shopIndex, rIndex); }
    static void DeclareFields(engine::FieldList<ShopRoom>& f) {
        f.template Inherit<MultiCheckRoom>().Field("shopIndex", &ShopRoom::shopIndex);
    }
};

class HotelRoom : public AreaRoom<SpotFacility> {
public:
    /// The team that opens the beds: the room calls nobody before it is bought.
    static constexpr size_t kServingTeam = 1;

    int hotelIndex = 0;

    std::string TeamKey(int rIndex) const override { return LevelData::GetHotelData(hotelIndex, rIndex); }
    /// Calls one guest to the first free spot, once the second team is bought.
    void FixedUpdate() override;
    const SpotList& PlayLocations() const { return mAllPlayLocations; }

    static void DeclareFields(engine::FieldList<HotelRoom>& f);

private:
    void CallGuestToPlay(PlayLocation* rPlayLocation);
};

class CoffeeRoom : public AreaRoom<MultiCheckRoom> {
public:
    int coffeeIndex = 0;
    std::string TeamKey(int rIndex) const override { return LevelData::GetCoffeeData(coffeeIndex, rIndex); }
    static void DeclareFields(engine::FieldList<CoffeeRoom>& f);
};

class BathRoom : public ShopRoom<&LevelData::GetBathRoomData> {
public:
    static void DeclareFields(engine::FieldList<BathRoom>& f) { f.Inherit<ShopRoom>(); }
};

class BurgerShop : public ShopRoom<&LevelData::GetBurgerShopData> {
public:
    static void DeclareFields(engine::FieldList<BurgerShop>& f) { f.Inherit<ShopRoom>(); }
};

class FitnessRoom : public ShopRoom<&LevelData::GetFitnessRoomData> {
public:
    static void DeclareFields(engine::FieldList<FitnessRoom>& f) {
        f.Inherit<ShopRoom>();
        DeclareSpotList(f);
    }
};

class Natatorium : public ShopRoom<&LevelData::GetNatatoriumRoomData> {
public:
    static void DeclareFields(engine::FieldList<Natatorium>& f) { f.Inherit<ShopRoom>(); }
};

class SaunaRoom : public ShopRoom<&LevelData::GetSaunaRoomData> {
public:
    static void DeclareFields(engine::FieldList<SaunaRoom>& f) {
        f.Inherit<ShopRoom>();
        DeclareSpotList(f);
    }
};
