#pragma once
/// UnlockTeam: objects shown and hidden when a room or zone opens, without a price.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class UnlockTeam : public engine::Component {
public:
    /// Shown while locked, hidden once open.
    std::vector<engine::Handle<engine::Node>> hideArray;
    /// Hidden while locked, shown once open.
    std::vector<engine::Handle<engine::Node>> showArray;

    void UnlockStage();
    void LockStage();

    static void DeclareFields(engine::FieldList<UnlockTeam>& f) {
        f.Field("hideArray", &UnlockTeam::hideArray).Field("showArray", &UnlockTeam::showArray);
    }
};
