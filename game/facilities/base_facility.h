#pragma once
/// BaseFacility: every station guests use or the player buys. The level start-up calls
/// Init() on each active facility; a paid purchase pad calls BuyFacility() on the facility
/// above it.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class BuyTeam;

class BaseFacility : public engine::Component {
public:
    /// Start-up from saved progress: restore bought teams, hand pads their saved keys.
    virtual void Init() {}
    /// One of this facility's purchase teams has just been paid for.
    virtual void BuyFacility(BuyTeam* rBuyTeam) {}

    static void DeclareFields(engine::FieldList<BaseFacility>&) {}
};

/// A station that needs a worker (the player or a clerk) standing on its work circle.
class INeedClerk {
public:
    virtual ~INeedClerk() = default;
    /// A worker currently holds the station.
    virtual bool HasClerk() const = 0;
    /// The station is open: the purchase team on its own node is bought.
    virtual bool IsEnabled() const = 0;
    /// Takes rWorker onto the work circle (ignored while a worker is held).
    virtual void EnterWorkLocation(engine::Node* rWorker) = 0;
    /// Releases whatever worker holds the station.
    virtual void ExitWorkLocation() = 0;
};
