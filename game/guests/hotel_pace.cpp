/*
 * Works out guest capacity by searching the world again on each call, with nothing cached, so a
 * purchase or a worker leaving shows in the next answer. ServingOf reduces a spot facility to an
 * area and two flags; the rate counts facilities that serve, while the open check also accepts
 * bought ones without staff. Desks and sofas bypass those flags and are read directly.
 */
#include "game/guests/hotel_pace.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/facilities/rooms/service_rooms.h"
#include "game/facilities/sofa.h"
#include "game/facilities/sofa_seat.h"
#include "game/facilities/toilet.h"
#include "game/player/buy_team.h"

namespace {

engine::World& TheWorld() {
    return engine::Runtime::Get().GetWorld();
}

/// How a spot facility serves: the area its guests come from, whether it is bought and
/// whether it serves now.
struct Serving {
    bool serves = false;
    bool open = false;
    EBelongWaitArea area = EBelongWaitArea::WaitArea1;
};

Serving ServingOf(SpotFacility& rFacility) {
    Serving s;
    // Toilets and hotel rooms need no worker, so being bought makes them open and serving at once.
    // They return before the counter search below.
    if (auto* toilet = dynamic_cast<Toilet*>(&rFacility)) {
        s.area = toilet->curBelongArea;
        s.open = s.serves = toilet->IsTeamBought(0);
        return s;
    }
    if (auto* room = dynamic_cast<HotelRoom*>(&rFacility)) {
        s.area = EBelongWaitArea::WaitArea1;  // a hotel room calls area-1 guests
        s.open = s.serves = room->IsTeamBought(HotelRoom::kServingTeam);
        return s;
    }
    // A room served by its counters: open with a bought counter, serving while one is worked.
    for (CheckTeam* counter : rFacility.GetComponentsInChildren<CheckTeam>()) {
        // With no enabled counter both flags stay false, and callers test a flag before they use
        // the default area.
        if (!counter->IsEnabled()) continue;
        s.area = counter->curBelongArea;
        s.open = true;
        if (counter->Worker() && !IsLazingClerk(counter->Worker())) s.serves = true;
    }
    return s;
}

}  // namespace

float HotelPace::ServingRate(EBelongWaitArea rArea) {
    float rate = 0;
    for (SpotFacility* facility : TheWorld().FindAll<SpotFacility>()) {
        const Serving s = ServingOf(*facility);
        if (!s.serves || s.area != rArea) continue;
        // Spots on inactive nodes add nothing. A 6 s visit plus the 4 s walk gives 1 / 10 = 0.1
        // visits a second, so three such spots give 0.3.
        for (auto& spot : facility->mAllPlayLocations)
            if (spot && spot->GetNode()->ActiveInHierarchy()) rate += 1.0f / (spot->WorkInterval + kWalkSeconds);
    }
    return rate;
}

bool HotelPace::HasActivityOpen(EBelongWaitArea rArea) {
    for (SpotFacility* facility : TheWorld().FindAll<SpotFacility>()) {
        const Serving s = ServingOf(*facility);
        if (s.open && s.area == rArea) return true;
    }
    return false;
}

int HotelPace::ActivityRoom(EBelongWaitArea rArea, float rExpectedWait, int rFirstGuests) {
    // An area that is open but unstaffed skips this fallback and gets 0 from the rate. At 0.3
    // visits a second and a 25 s wait the product 7.5 rounds down to 7 guests.
    if (!HasActivityOpen(rArea)) return rFirstGuests;
    return static_cast<int>(std::floor(ServingRate(rArea) * rExpectedWait));
}

int HotelPace::OpenDesks(EBelongWaitArea rArea) {
    int desks = 0;
    for (CheckFacility* desk : TheWorld().FindAll<CheckFacility>())
        if (desk->curBelongArea == rArea && desk->IsEnabled()) ++desks;
    return desks;
}

int HotelPace::CheckInRoom(EBelongWaitArea rArea, int rFirstGuests) {
    int room = rFirstGuests;
    for (CheckFacility* desk : TheWorld().FindAll<CheckFacility>())
        if (desk->curBelongArea == rArea && desk->IsEnabled()) room += static_cast<int>(desk->waitPosTransArray.size());
    for (Sofa* sofa : TheWorld().FindAll<Sofa>())
        if (sofa->curBelongWaitArea == rArea && sofa->IsTeamBought(0)) room += static_cast<int>(sofa->sofaSeats.size());
    return room;
}
