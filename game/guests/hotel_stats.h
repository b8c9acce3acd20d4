#pragma once
/// HotelStats: what the guests of this hotel have done since it was loaded: guests spawned,
/// check-ins, visits, guests seated on sofas and guests who left content or angry, with the
/// service of each facility kind counted by its class name. The guest manager clears them when
/// the hotel starts; the snapshot, the stats file and tests read them.
#include <map>
#include <string>

class BaseFacility;

struct HotelStats {
    int guestsSpawned = 0;
    int checkIns = 0;
    int visits = 0;
    int seated = 0;
    int leftContent = 0;
    int leftAngry = 0;
    /// Guests served by each facility kind ("CheckFacility", "Toilet", "CoffeeRoom", "Sofa" ...).
    std::map<std::string, int> servedByKind;

    /// The stats of the hotel loaded now.
    static HotelStats& Get();
    /// A fresh count (the hotel has just started).
    static void Reset() { Get() = HotelStats{}; }

    /// One guest served by rFacility: its kind's count goes up.
    void CountServed(const BaseFacility* rFacility);
    void CountServed(const std::string& rKind) { ++servedByKind[rKind]; }
};
