#pragma once
/// Zone: a part of the hotel that stays hidden until its condition is met, then opens for
/// good (saved under its zone key) and offers one purchase team of its own (saved under its
/// team key; the pad keeps a partly paid price under that key + "_Money"). The zone's node
/// carries the UnlockTeam that shows the zone, the UnlockCondition that opens it and the
/// BuyTeam of the zone's own pad. An opening in play shows the zone first, saves the flag,
/// then sets up the zone's team in the same step.
/// SecondZone ("SecondZone", "SecondZoneTeam") and ThirdZone ("ThirdZone", "ThirdZoneTeam").
#include "engine/content/type_registry.h"
#include "game/facilities/base_facility.h"

class BuyTeam;
class UnlockCondition;
class UnlockTeam;

class Zone : public BaseFacility {
public:
    /// Takes the three components of its node and restores the saved state.
    void Start() override;
    /// Opens the zone on the step its condition is first met.
    void FixedUpdate() override;
    /// The zone's pad is paid: its team is bought, whatever team is passed.
    void BuyFacility(::BuyTeam* rBuyTeam) override;

    bool IsOpen() const;
    bool IsTeamBought() const;

    static void DeclareFields(engine::FieldList<Zone>& f) { f.Inherit<BaseFacility>(); }

protected:
    virtual const char* ZoneKey() const = 0;
    virtual const char* ZoneTeamKey() const = 0;

private:
    void UnlockAllArea();
    void LockAllArea();
    void SetUpZoneTeam();
    void BuyTeam();
    void RedeemTeam();

    engine::Handle<UnlockTeam> mUnlockTeam;
    engine::Handle<UnlockCondition> mUnlockCondition;
    engine::Handle<::BuyTeam> mZoneBuyTeam;
};

class SecondZone : public Zone {
public:
    static void DeclareFields(engine::FieldList<SecondZone>& f) { f.Inherit<Zone>(); }

protected:
    const char* ZoneKey() const override { return "SecondZone"; }
    const char* ZoneTeamKey() const override { return "SecondZoneTeam"; }
};

class ThirdZone : public Zone {
public:
    static void DeclareFields(engine::FieldList<ThirdZone>& f) { f.Inherit<Zone>(); }

protected:
    const char* ZoneKey() const override { return "ThirdZone"; }
    const char* ZoneTeamKey() const override { return "ThirdZoneTeam"; }
};
