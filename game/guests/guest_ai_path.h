#pragma once
/// GuestAIPath: the guest's walker on the navigation mesh. The guest arms the action to run
/// on arrival one frame after each walking order (SetReachCallback); the agent runs it when
/// it reaches the end of its path.
///
/// A walk never loses its arrival: when the agent is already at its destination before the
/// action is armed (a short walk, or a guest ordered to where it stands), the arrival is kept
/// and the action runs as soon as it is armed, once. Clearing the action (every new order
/// does) also forgets such a kept arrival, so an earlier order's action never runs.
#include <functional>

#include "engine/content/type_registry.h"
#include "engine/nav/path_agent.h"

using ReachCallback = std::function<void()>;

class GuestAIPath : public engine::PathAgent {
public:
    GuestAIPath();

    /// Arms rCallback for the current destination; an empty one clears the action and any
    /// arrival kept for it. When the destination was reached before arming, rCallback runs now.
    void SetReachCallback(ReachCallback rCallback);
    bool HasReachCallback() const { return static_cast<bool>(mReachCallback); }

    static void DeclareFields(engine::FieldList<GuestAIPath>& f) { f.Inherit<engine::PathAgent>(); }

private:
    void OnReachedTarget();

    ReachCallback mReachCallback;
    // The agent reached its destination while no action was armed.
    bool mReachedUnarmed = false;
};
