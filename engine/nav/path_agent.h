#pragma once
/// PathAgent: a walker on the navigation mesh (a DetourCrowd agent). Give it a destination
/// and it walks there around obstacles and other agents, turning to face where it goes; its
/// position is written to its node every fixed step. `onReachedEndOfPath` is raised once per
/// destination, when the agent stands at it or at the closest point it can reach (a
/// destination off the mesh snaps to the nearest point, and a walker held still a step short
/// of its end (or jostled there) counts as there after half a second, so no walk waits for ever). A standing
/// agent is no obstacle to the walkers. A walker wedged on its way (a corner between furniture
/// and a wall, a knot of walkers) plans its walk afresh, and if that does not free it, steps on
/// to the next corner of its path.
#include <functional>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshService;

class PathAgent : public Component {
public:
    /// Walking speed, units per second.
    float speed = 2.0f;
    float radius = 0.3f;
    float acceleration = 16.0f;
    /// Distance at which the destination counts as reached.
    float arriveDistance = 0.15f;

    /// Raised once per destination when it is reached.
    std::function<void()> onReachedEndOfPath;

    void SetDestination(Vec3 rWorld);
    /// Forgets the destination: the agent stops where it is and no hook is raised.
    void ClearDestination();
    bool HasDestination() const { return mHasTarget; }
    Vec3 Destination() const { return mTarget; }
    /// While false the agent holds still but keeps its destination.
    bool CanMove() const { return mCanMove; }
    void SetCanMove(bool rCanMove);
    void SetSpeed(float rSpeed);
    Vec3 Velocity() const { return mVelocity; }
    /// Whether it walks in the crowd now (a standing agent, or one with nowhere to go, does not).
    bool InCrowd() const { return mIndex >= 0; }
    /// Straight-line distance to the destination on the floor (0 without one).
    float RemainingDistance() const;
    /// Moves the agent (and its node) to rWorld at once, keeping its destination.
    void Warp(Vec3 rWorld);

    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(FieldList<PathAgent>& f);

private:
    friend class NavMeshService;
    int mIndex = -1;  // crowd agent index, -1 while it stands (out of the crowd)
    unsigned mOrder = 0;  // the service's count of orders when it was last given one
    unsigned mSerial = NextSerial();  // tells it from an agent made later at the same address
    static unsigned NextSerial() {
        static unsigned sLast = 0;
        return ++sLast;
    }
    int mStillSteps = 0;         // steps close to its destination without coming closer
    float mNearBest = 1e9f;      // the closest it has come to its end there
    Vec3 mStuckFrom{0, 0, 0};    // where it stood when its last stretch of walking began
    int mStuckSteps = -1;        // steps since then (-1: not walking yet)
    int mStuckTries = 0;         // stretches in a row that got it nowhere
    bool mHasTarget = false;
    bool mCanMove = true;
    bool mRegistered = false;
    Vec3 mTarget{0, 0, 0};
    Vec3 mVelocity{0, 0, 0};
};

}  // namespace engine
