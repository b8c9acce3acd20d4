#pragma once
/// CheckTeam: the service counter of a room (a facility with guest spots, IMultiCheck). Once
/// the purchase team on its own node is bought it calls guests who wait for an activity into
/// its line (area 3: seated before standing; area 1: the have-fun queue) and, while a worker
/// stands on its circle and the room has a free spot, serves the front guest after one second
/// (less with a faster clerk): the spot is reserved, the guest walks there to start its visit,
/// and three pieces fly into the room's cash pile. A lazing clerk serves nobody, as at a desk:
/// the line waits, its timer held, until the clerk is slapped awake.
///
/// The indicator sprite, if set, shows the service still to go ("_Fill" 1 → 0); while the
/// counter waits (no worker, no free spot) it keeps its timer and its indicator.
#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"
#include "game/facilities/base_facility.h"
#include "game/facilities/facility_types.h"
#include "game/facilities/wait_line.h"
#include "game/facilities/work_location.h"

class PlayLocation;

class CheckTeam : public engine::Component, public INeedClerk {
public:
    /// Service time of one guest, seconds.
    static constexpr float kIntervalTime = 1.0f;

    engine::Handle<WorkLocation> workLocation;
    /// Places in the line, front first; as many guests as places.
    LinePlaces waitPosTransArray;
    /// The waiting area served: WaitArea1 or WaitArea3.
    EBelongWaitArea curBelongArea = EBelongWaitArea::WaitArea1;
    /// Progress indicator, optional.
    engine::Handle<engine::SpriteRenderer> mSpriteRenderer;

    /// Takes its team, its room and the facility that is paid.
    void Start() override;
    void FixedUpdate() override;

    // INeedClerk
    bool HasClerk() const override { return workLocation->HasWorker(); }
    bool IsEnabled() const override { return IsStationBought(*GetNode()); }
    void EnterWorkLocation(engine::Node* rWorker) override { workLocation->TakeWorker(rWorker); }
    void ExitWorkLocation() override { workLocation->ReleaseWorker(); }

    engine::Node* Worker() const { return workLocation->Worker(); }
    const GuestLine& WaitLine() const { return mGuestWaitLineList; }
    float CountTime() const { return mCountTime; }

    static void DeclareFields(engine::FieldList<CheckTeam>& f);

private:
    bool IsFilled() const { return IsLineFull(mGuestWaitLineList, waitPosTransArray); }
    void CallGuest();
    void ArrangeGuest(Guest* rFirstWaitingGuest, PlayLocation* rPlayLocation);

    float mIntervalTime = kIntervalTime;
    float mCountTime = 0;
    engine::Handle<BuyTeam> mBuyTeam;
    engine::Handle<IMultiCheck> mMultiCheck;
    engine::Handle<BaseFacility> mFacility;
    GuestLine mGuestWaitLineList;
};
