#pragma once
/// PlayLocation: a guest spot where one guest performs an activity for WorkInterval seconds
/// of busy time and is then sent on by the waiting area the spot belongs to. The variants
/// only choose the guest's pose: SeatLocation seated, SleepLocation lying, SpinLocation
/// spinning.
///
/// Free (IsEmpty) → reserved by the facility that sends a guest (IsEmpty false) → busy from
/// the guest's arrival (AcceptGuest, IsWorking) → free again after the visit.
#include <functional>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "game/facilities/facility_types.h"

class Guest;

class PlayLocation : public engine::Component {
public:
    /// A guest is performing the activity here now.
    bool IsWorking = false;
    /// The spot is free to be given to a guest.
    bool IsEmpty = true;
    /// Length of one visit, seconds.
    float WorkInterval = 10.0f;
    /// Decides where the guest goes after the visit.
    EBelongWaitArea curBelongArea = EBelongWaitArea::WaitArea1;

    /// The guest has arrived (its path agent is already off): the visit starts.
    virtual void AcceptGuest(Guest* rGuest);

    Guest* CurGuest() const;
    engine::Node* PlayTrans() const { return playTrans.Get(); }

    void Start() override;
    void FixedUpdate() override;

    static void DeclareFields(engine::FieldList<PlayLocation>& f);

private:
    void FinishVisit();

    engine::Handle<Guest> mGuest;
    float mWorkCountTime = 0;
    engine::Handle<engine::Node> playTrans;
};

class SeatLocation : public PlayLocation {
public:
    void AcceptGuest(Guest* rGuest) override;
    static void DeclareFields(engine::FieldList<SeatLocation>& f) { f.Inherit<PlayLocation>(); }
};

class SleepLocation : public PlayLocation {
public:
    void AcceptGuest(Guest* rGuest) override;
    static void DeclareFields(engine::FieldList<SleepLocation>& f) { f.Inherit<PlayLocation>(); }
};

class SpinLocation : public PlayLocation {
public:
    void AcceptGuest(Guest* rGuest) override;
    static void DeclareFields(engine::FieldList<SpinLocation>& f) { f.Inherit<PlayLocation>(); }
};

/// Reserves rSpot for rGuest and walks the guest there; on arrival the guest's walker is
/// switched off, the visit starts, then rOnArrival (if any) runs.
void SendGuestToSpot(Guest* rGuest, PlayLocation* rSpot, std::function<void(Guest*)> rOnArrival = {});

/// The first free spot of rSpots (missing entries skipped), or null. For the facilities a
/// service counter fills (IMultiCheck).
PlayLocation* FirstEmptyPlayLocation(const std::vector<engine::Handle<PlayLocation>>& rSpots);
