#pragma once
/// BaseFacility: every station guests use or the player buys. The level start-up calls
/// Init() on each active facility; a paid purchase pad calls BuyFacility() on the facility
/// above it; a served guest pays through EarnMoney() into the facility's cash pile.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class BuyTeam;
class Guest;
class MoneyLocker;

class BaseFacility : public engine::Component {
public:
    /// The cash pile that receives this facility's takings.
    engine::Handle<MoneyLocker> moneyLocker;

    /// Start-up from saved progress: restore bought teams, hand pads their saved keys.
    virtual void Init() {}
    /// One of this facility's purchase teams has just been paid for.
    virtual void BuyFacility(BuyTeam* rBuyTeam) {}

    /// Pays for one served guest: three money pieces fly from one unit above the guest
    /// into the cash pile.
    void EarnMoney(Guest* rGuest);

    static constexpr int kPiecesPerGuest = 3;

    static void DeclareFields(engine::FieldList<BaseFacility>& f);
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
