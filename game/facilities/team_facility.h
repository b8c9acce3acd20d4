#pragma once
/// TeamFacility: the shape every purchasable facility shares. Team i of allBuyTeams is saved
/// under TeamKey(i), the key a LevelData builder makes from the facility's number and i
/// (desk 0's second team is "CheckArea_0_1"). On Init every team's pad is given its key (so
/// it resumes a partly paid price) and the team is shown bought or not as saved, in array
/// order; when a pad is paid, every listed team it belongs to is bought and saved. A team
/// that is not listed is not shown, not searched and not saved.
///
/// OnTeamBought is where a kind adds what a bought team brings (its spots, its seats), right
/// after the team's objects are shown and before its key is saved; OnTeamsRestored runs once
/// at the end of Init.
/// SpotFacility: a purchasable facility with guest spots: each bought team adds the active
/// spots at or below its node, in scene order, each once.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "game/facilities/base_facility.h"

class PlayLocation;

class TeamFacility : public BaseFacility {
public:
    /// The purchase teams; team 0 opens the facility.
    std::vector<engine::Handle<::BuyTeam>> allBuyTeams;

    /// The saved key of team rIndex (the kind's LevelData builder).
    virtual std::string TeamKey(int rIndex) const = 0;

    /// Restores every team from its saved flag, in order, and hands each pad its key.
    void Init() override;
    /// Buys every listed team that is rBuyTeam.
    void BuyFacility(::BuyTeam* rBuyTeam) override;
    /// Team rIndex exists and shows its bought stage.
    bool IsTeamBought(size_t rIndex) const;

    static void DeclareFields(engine::FieldList<TeamFacility>& f);

protected:
    /// A team's objects have just been shown (at start-up or on purchase).
    virtual void OnTeamBought(::BuyTeam& rTeam) {}
    /// Every team has been restored.
    virtual void OnTeamsRestored() {}

private:
    void BuyTeam(int rIndex);
    void RedeemTeam(int rIndex);
};

class SpotFacility : public TeamFacility {
public:
    using SpotList = std::vector<engine::Handle<PlayLocation>>;
    /// The spots in use, in the order they became known, without duplicates.
    SpotList mAllPlayLocations;

    static void DeclareFields(engine::FieldList<SpotFacility>& f) { f.Inherit<TeamFacility>(); }
    /// For kinds whose spot list is editor-visible: spots listed in the scene are known from
    /// the start.
    template <class C>
    static void DeclareSpotList(engine::FieldList<C>& f) {
        f.template Field<SpotList>("mAllPlayLocations", &C::mAllPlayLocations);
    }

protected:
    void OnTeamBought(::BuyTeam& rTeam) override;
};
