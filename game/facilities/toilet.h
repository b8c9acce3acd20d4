#pragma once
/// Toilet: serves guests who look for an activity in waiting area 1 or 3. It keeps a short
/// wait line of its own (one place per wait position, front first), needs no worker and no
/// service time: once the front guest stands at its place and a cubicle spot is free, the
/// guest is sent there and the toilet's cash pile is paid at that moment. An area-3 toilet
/// calls seated guests before standing ones. Each bought team adds the spots it shows.
/// ToiletArea: the toilets of one area, for the scene.
#include <vector>

#include "engine/content/type_registry.h"
#include "game/core/game_data.h"
#include "game/facilities/facility_types.h"
#include "game/facilities/team_facility.h"
#include "game/facilities/wait_line.h"

class Guest;
class PlayLocation;

class Toilet : public SpotFacility {
public:
    /// Wait-line positions, front first; as many places as positions.
    LinePlaces waitPosTransArray;
    /// The toilet's number in its saved keys (ToiletArea_<toiletIndex>_<team>).
    int toiletIndex = 0;
    /// The waiting area served: WaitArea1 or WaitArea3 (an area-2 toilet calls nobody).
    EBelongWaitArea curBelongArea = EBelongWaitArea::WaitArea1;

    std::string TeamKey(int rIndex) const override { return LevelData::GetToiletData(toiletIndex, rIndex); }
    /// Calls one guest into the line while there is room, and sends the front guest to a free
    /// spot once it stands at its place.
    void FixedUpdate() override;

    /// The wait line, front first.
    const GuestLine& WaitLine() const { return mGuestWaitLineList; }

    static void DeclareFields(engine::FieldList<Toilet>& f);

private:
    bool IsFilled() const { return IsLineFull(mGuestWaitLineList, waitPosTransArray); }
    void CallGuest();
    void ArrangeGuest(Guest* rFirstWaitingGuest, PlayLocation* rPlayLocation);

    GuestLine mGuestWaitLineList;
};

class ToiletArea : public engine::Component {
public:
    std::vector<engine::Handle<Toilet>> allToilets;
    static void DeclareFields(engine::FieldList<ToiletArea>& f) {
        f.Field("allToilets", &ToiletArea::allToilets);
    }
};
