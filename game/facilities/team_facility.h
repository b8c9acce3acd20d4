#pragma once
/// TeamFacility: a facility that is nothing but its purchase teams, in the shape every
/// purchasable facility shares: team i is saved under "<teamKey>_<i>" (the reception desk's
/// "CheckArea_0" gives "CheckArea_0_0", the key LevelData builds for desk 0), restored on Init
/// (bought or not, the pad handed its key) and bought when its pad is paid.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "game/facilities/base_facility.h"

class TeamFacility : public BaseFacility {
public:
    /// Key of the facility without the team number ("CheckArea_0").
    std::string teamKey;
    std::vector<engine::Handle<BuyTeam>> allBuyTeams;

    /// The saved key of team rIndex.
    std::string TeamKey(size_t rIndex) const { return teamKey + "_" + std::to_string(rIndex); }

    void Init() override;
    void BuyFacility(BuyTeam* rBuyTeam) override;

    static void DeclareFields(engine::FieldList<TeamFacility>& f);
};
