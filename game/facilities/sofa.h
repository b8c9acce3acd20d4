#pragma once
/// Sofa: lets the standing guests of one waiting area sit down while they wait. Every frame
/// each free seat takes the head of the area's standing queue and moves that guest into the
/// area's seated queue, which desks, counters and toilets call before the standing one. The
/// seats in use are those shown by the bought purchase teams; team 0 opens the sofa.
/// SofaArea: the sofas of one area, for the scene.
#include <vector>

#include "engine/content/type_registry.h"
#include "game/core/game_data.h"
#include "game/facilities/facility_types.h"
#include "game/facilities/team_facility.h"

class SofaSeat;

class Sofa : public TeamFacility {
public:
    /// The sofa's number in its saved keys (SofaArea_<sofaIndex>_<team>).
    int sofaIndex = 0;
    /// The seats in use: the active seats at or below the sofa, in scene order.
    std::vector<engine::Handle<SofaSeat>> sofaSeats;
    /// The waiting area whose guests sit here.
    EBelongWaitArea curBelongWaitArea = EBelongWaitArea::WaitArea1;

    std::string TeamKey(int rIndex) const override { return LevelData::GetSofaData(sofaIndex, rIndex); }
    /// Fills every free seat from the area's standing queue, head first.
    void Update() override;

    static void DeclareFields(engine::FieldList<Sofa>& f);

protected:
    /// The seats just shown can be used.
    void OnTeamBought(::BuyTeam&) override { RefreshSeats(); }
    /// Seats hidden again by a team restored unbought drop out.
    void OnTeamsRestored() override { RefreshSeats(); }

private:
    void CallGuest(SofaSeat* rSofaSeat);
    void RefreshSeats();
};

class SofaArea : public engine::Component {
public:
    std::vector<engine::Handle<Sofa>> allSofas;
    static void DeclareFields(engine::FieldList<SofaArea>& f) { f.Field("allSofas", &SofaArea::allSofas); }
};
