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
    virtual void Step(float rDeltaTime) = 0;
};

}  // namespace engine
