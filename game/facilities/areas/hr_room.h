#pragma once
/// HRRoom: a staff room. It stays locked until either of its condition's two purchase teams
/// is bought, then opens for good (saved under "HRArea_<index>"). Its "HR" trigger, at or
/// below the room's node, opens the hire panel; index says which room it is (0 or 1), which
/// sets how many clerks it offers to hire.
/// HRRoomUnlockCondition: met once buyTeam1 or buyTeam2 is bought.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "game/facilities/areas/unlock_condition.h"

class BuyTeam;
class UnlockTeam;

class HRRoomUnlockCondition : public UnlockCondition {
public:
    engine::Handle<BuyTeam> buyTeam1;
    engine::Handle<BuyTeam> buyTeam2;

    bool JudgeCondition() override;

    static void DeclareFields(engine::FieldList<HRRoomUnlockCondition>& f);
};

class HRRoom : public engine::Component {
public:
    /// The staff room's number: its saved key and its hire limit.
    int index = 0;

    /// Takes the unlock team and condition of its node and restores the saved state.
    void Start() override;
    /// Opens the room on the step its condition is first met.
    void FixedUpdate() override;

    bool IsOpen() const;

    static void DeclareFields(engine::FieldList<HRRoom>& f);

private:
    void UnlockRoom();
    void LockRoom();

    engine::Handle<UnlockTeam> mUnlockTeam;
    engine::Handle<HRRoomUnlockCondition> mUnlockCondition;
};
