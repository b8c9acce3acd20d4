#pragma once
/// CheckFacility: a reception desk. Once its first purchase team is bought it calls waiting
/// guests of its area into its line (seated guests before standing ones, one a step) and,
/// while a worker who is not a lazing clerk stands on its circle, checks the front guest in
/// after one second of service (less with a faster clerk): the guest is sent on to wait for an
/// activity (area 1 stays in area 1, area 2 goes on to area 3) and three pieces fly into the
/// desk's cash pile.
/// FacilityManager refreshes every desk each fixed step (UpdateData).
///
/// The service time is kept when the worker leaves, so an interrupted check-in goes on
/// where it stopped.
#include <vector>

#include "engine/content/type_registry.h"
#include "game/core/game_data.h"
#include "game/facilities/base_facility.h"
#include "game/facilities/facility_types.h"
#include "game/facilities/team_facility.h"
#include "game/facilities/wait_line.h"
#include "game/facilities/work_location.h"

class CheckFacility : public TeamFacility, public INeedClerk {
public:
    /// Service time of one guest, seconds.
    static constexpr float kIntervalTime = 1.0f;

    /// The pose the desk gives its worker.
    EWorkPose curWorkPose = EWorkPose::Stand;
    engine::Handle<WorkLocation> workLocation;
    /// Places in the line, front first; as many guests as places.
    LinePlaces waitPosTransArray;
    /// The waiting area served: WaitArea1 or WaitArea2.
    EBelongWaitArea curBelongArea = EBelongWaitArea::WaitArea1;
    /// The desk's number in its saved keys.
    int checkIndex = 0;

    /// CheckArea_<checkIndex>_<team>.
    std::string TeamKey(int rIndex) const override { return LevelData::GetCheckData(checkIndex, rIndex); }
    /// One fixed step: call a guest, check the front one in.
    void UpdateData();

    // INeedClerk
    bool HasClerk() const override { return workLocation->HasWorker(); }
    bool IsEnabled() const override { return IsStationBought(*GetNode()); }
    void EnterWorkLocation(engine::Node* rWorker) override;
    void ExitWorkLocation() override { workLocation->ReleaseWorker(); }

    engine::Node* Worker() const { return workLocation->Worker(); }
    const GuestLine& WaitLine() const { return mGuestWaitLineList; }
    /// Service time accumulated for the front guest.
    float CountTime() const { return mCountTime; }

    static void DeclareFields(engine::FieldList<CheckFacility>& f);

    /// Whether a desk serving rArea is open (bought) in the scene.
    static bool AnyOpenFor(EBelongWaitArea rArea);

private:
    bool IsFilled() const { return IsLineFull(mGuestWaitLineList, waitPosTransArray); }
    void CallGuest();
    void ArrangeGuest(Guest* rFirstCheckGuest);

    float mIntervalTime = kIntervalTime;
    float mCountTime = 0;
    GuestLine mGuestWaitLineList;
};

/// Whether rWorker is a clerk who lazes now (the player's avatar never is).
bool IsLazingClerk(const engine::Node* rWorker);
