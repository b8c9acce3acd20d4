#pragma once
/// Toilet: serves guests who look for an activity in waiting area 1 or 3. It keeps a short
/// wait line of its own (one place per wait position, front first), needs no worker and no
/// service time: once the front guest stands at its place and a cubicle spot is free, the
/// guest is sent there and the toilet's cash pile is paid at that moment. An area-3 toilet
/// calls seated guests before standing ones. Each bought team adds the spots it shows.
/// ToiletArea: the toilets of one area, for the scene.
#include <vector>

#include "engine/content/type_registry.h"
#include "game/facilities/base_facility.h"
#include "game/facilities/facility_types.h"

class Guest;
class PlayLocation;

class Toilet : public BaseFacility {
public:
    /// The purchase teams; team 0 opens the toilet.
    std::vector<engine::Handle<::BuyTeam>> allBuyTeams;
    /// Wait-line positions, front first; as many places as positions.
    std::vector<engine::Handle<engine::Node>> waitPosTransArray;
    /// The toilet's number in its saved keys (ToiletArea_<toiletIndex>_<team>).
    int toiletIndex = 0;
    /// The waiting area served: WaitArea1 or WaitArea3 (an area-2 toilet calls nobody).
    EBelongWaitArea curBelongArea = EBelongWaitArea::WaitArea1;
    /// The spots in use, in the order they became known: listed in the scene, then those of
    /// each bought team.
    std::vector<engine::Handle<PlayLocation>> mAllPlayLocations;

    void Init() override;
    void BuyFacility(::BuyTeam* rBuyTeam) override;
    /// Calls one guest into the line while there is room, and sends the front guest to a free
    /// spot once it stands at its place.
    void FixedUpdate() override;

    /// The wait line, front first.
    const std::vector<engine::Handle<Guest>>& WaitLine() const { return mGuestWaitLineList; }

    static void DeclareFields(engine::FieldList<Toilet>& f);

private:
    /// The line holds a guest for every wait position.
    bool IsFilled() const { return mGuestWaitLineList.size() >= waitPosTransArray.size(); }
    void BuyTeam(int rIndex);
    void RedeemTeam(int rIndex);
    void CallGuest();
    void ArrangeGuest(Guest* rFirstWaitingGuest, PlayLocation* rPlayLocation);
    /// Sends rGuest to wait position rIndex, where it waits still on its place.
    void WalkToWaitPos(Guest* rGuest, size_t rIndex);

    std::vector<engine::Handle<Guest>> mGuestWaitLineList;
};

class ToiletArea : public engine::Component {
public:
    std::vector<engine::Handle<Toilet>> allToilets;
    static void DeclareFields(engine::FieldList<ToiletArea>& f) {
        f.Field("allToilets", &ToiletArea::allToilets);
    }
};
