#pragma once
/// UnlockTeam: objects shown and hidden when a room or zone opens, without a price. A team
/// that was shown locked and opens in a later frame (in play, not while a save is restored at
/// start-up) tells the EventCenter (AreaOpened, with its display name) so that the opening is
/// announced.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class UnlockTeam : public engine::Component {
public:
    /// Shown while locked, hidden once open.
    std::vector<engine::Handle<engine::Node>> hideArray;
    /// Hidden while locked, shown once open.
    std::vector<engine::Handle<engine::Node>> showArray;

    /// The name players read when it opens ("Coffee Room"); empty: made from the node's name.
    std::string displayName;

    void UnlockStage();
    void LockStage();
    /// displayName, or the node's name in words ("HRRoom2" gives "HR Room").
    std::string DisplayName() const;
    /// "CoffeeRoom_1" → "Coffee Room": words at capitals, digits and marks dropped.
    static std::string Humanise(const std::string& rName);

    static void DeclareFields(engine::FieldList<UnlockTeam>& f) {
        f.Field("hideArray", &UnlockTeam::hideArray)
            .Field("showArray", &UnlockTeam::showArray)
            .Field("displayName", &UnlockTeam::displayName);
    }

private:
    long mLockedFrame = -1;  // the frame it was last shown locked in; -1: not locked
};
