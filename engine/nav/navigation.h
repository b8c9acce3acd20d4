#pragma once
/// The navigation service: the walkable mesh of the scene and the agents on it.
/// The game asks it for a full rescan after purchases show or hide objects.
namespace engine {

class Navigation {
public:
    virtual ~Navigation() = default;
    /// Rebuilds the walkable mesh from the scene's active floors and obstacles.
    virtual void Rescan() = 0;
    /// Moves every agent by one fixed step of rDeltaTime seconds.
    void Step(float rDeltaTime) {
        BeginStep(rDeltaTime);
        AwaitStep();
        EndStep();
    }
    /// Step in three parts, so that the agents' movement can be worked out while the caller
    /// does other work that touches neither the agents nor the service (the physics' step):
    /// BeginStep starts it, AwaitStep waits until it is worked out (from then on the agents may
    /// be given orders again: they take effect on the next step), EndStep puts the agents where
    /// the step took them and raises the hooks of those that arrived.
    virtual void BeginStep(float rDeltaTime) = 0;
    virtual void AwaitStep() = 0;
    virtual void EndStep() = 0;
};

}  // namespace engine
