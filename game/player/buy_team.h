#pragma once
/// BuyTeam: a purchasable group: the objects shown once it is bought (showArray) and those
/// shown until then (hideArray), with its purchase pad. The facility owning the team
/// decides and saves the purchase; the team only shows its stage.
///
/// A box collider on the team's node, normally off, keeps the avatar from being trapped in
/// objects that appear around it: while the avatar stands in the box the new objects'
/// colliders stay off, and they switch on once it walks out.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

class BuyLocation;

class BuyTeam : public engine::Component {
public:
    static constexpr float kGrowTime = 0.5f;

    engine::Handle<BuyLocation> buyLocation;
    /// Shown while not bought, hidden once bought.
    std::vector<engine::Handle<engine::Node>> hideArray;
    /// Hidden while not bought, grown in once bought.
    std::vector<engine::Handle<engine::Node>> showArray;

    /// The stage last set (not the saved flag).
    bool IsBought() const { return mIsBought; }
    /// Gives the pad its saved key (the team key, without "_Money").
    void Init(const std::string& rTeamName);
    /// The bought stage: hides hideArray, grows showArray in, frees a trapped avatar and
    /// rescans the walkable mesh.
    void BuyStage();
    /// The unbought stage: grows hideArray in, hides showArray.
    void RedeemStage();
    /// When the avatar stands in the team's box: keeps the new objects' colliders off until
    /// it leaves.
    void DetectPlayerPos();

    /// The release step: the avatar left the box.
    void OnTriggerExit(engine::Collider* rOther) override;

    /// Counts the changes of what tells the teams' purchases apart: a stage set (BuyStage,
    /// RedeemStage) and a pad given its key (BuyLocation::Init). Whoever keeps what it saw of
    /// the teams looks again only once this or the tree's shape (World::TreeVersion) changed.
    static unsigned long long StageVersion() { return sStageVersion; }
    static void TouchStage() { ++sStageVersion; }

    static void DeclareFields(engine::FieldList<BuyTeam>& f);

private:
    /// Rescans once the shown objects have grown to full size, so they block the guests.
    engine::Sequence RescanWhenGrown();
    bool mIsBought = false;
    static inline unsigned long long sStageVersion = 0;
};
