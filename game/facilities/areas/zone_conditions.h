#pragma once
/// The conditions that open parts of the hotel by what is already bought.
///   CheckFacilityUnlockCondition  the first step: once buyTeam (the first reception desk's)
///                                 is bought, GameData's IsFinishFistStep is set for good and
///                                 unlockObjs appear; in every later run they are there from
///                                 the start
///   SecondZoneUnlockCondition, ThirdZoneUnlockCondition
///                                 met once ⌊0.6 × n⌋ of the n listed teams are bought (so
///                                 with fewer than two listed teams at once)
#include <vector>

#include "engine/content/type_registry.h"
#include "game/facilities/areas/unlock_condition.h"

class BuyTeam;

class CheckFacilityUnlockCondition : public UnlockCondition {
public:
    engine::Handle<BuyTeam> buyTeam;
    std::vector<engine::Handle<engine::Node>> unlockObjs;

    bool JudgeCondition() override;
    /// The objects show when the first step was done in an earlier run.
    void Start() override;
    /// Marks the first step done on the step its team is bought.
    void FixedUpdate() override;

    static void DeclareFields(engine::FieldList<CheckFacilityUnlockCondition>& f);

private:
    void UnlockAll();
    void LockAll();
};

/// Met once enough of the listed teams are bought: ⌊0.6 × n⌋ of n.
class BoughtShareCondition : public UnlockCondition {
public:
    static constexpr float kShare = 0.6f;

    std::vector<engine::Handle<BuyTeam>> allBuyTeams;

    bool JudgeCondition() override;
    /// How many of rTeamCount teams must be bought.
    static int Needed(size_t rTeamCount);

    static void DeclareFields(engine::FieldList<BoughtShareCondition>& f);
};

class SecondZoneUnlockCondition : public BoughtShareCondition {
public:
    static void DeclareFields(engine::FieldList<SecondZoneUnlockCondition>& f) {
        f.Inherit<BoughtShareCondition>();
    }
};

class ThirdZoneUnlockCondition : public BoughtShareCondition {
public:
    static void DeclareFields(engine::FieldList<ThirdZoneUnlockCondition>& f) {
        f.Inherit<BoughtShareCondition>();
    }
};
