#pragma once
/// WalkerCrowd: the walkers on the mesh, each following a corridor of polygons to its
/// destination, keeping apart from the others and steering around those it would bump into.
/// Built from Detour's parts (path corridor, local boundary, obstacle avoidance) with the
/// work per walker kept small and flat as the hotel fills:
///   - a walker knows its nearest few in reach (kMaxNeighbours), found in a grid of cells,
///     however many more stand around it;
///   - it steers around them only when the way it wants to go would take it into one of
///     them soon (otherwise it walks the way it wants; separation still applies); among
///     several it first turns that way to one side or the other until it meets none of them
///     and no wall, and samples velocities around them only when no such turn is free (or
///     when it has few neighbours, where sampling keeps it further from them);
///   - in a throng it looks for its neighbours and chooses its way round them half as often
///     as alone;
///   - its walls nearby are gathered again only when it has gone some way from where they
///     were gathered; the corners of its path again only when its corridor changed, it came
///     near its next corner, or a few steps have passed;
///   - its path is planned in full when it is given a destination (on the crowd's step).
/// Everything runs in walker order, so a step is the same for the same walkers and orders.
#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

class dtNavMesh;

namespace engine {

class WalkerCrowd {
public:
    static constexpr int kMaxNeighbours = 4;
    /// A walker among this many neighbours or more is in a throng: it steps aside rather than
    /// sampling velocities (where sampling costs the most; with fewer it samples, which keeps
    /// it further from the others), and looks around less often.
    static constexpr int kThrongNeighbours = 3;
    static constexpr int kMaxCorners = 4;
    static constexpr int kAvoidanceTypes = 2;

    enum class Target { None, Requested, Valid, Failed };

    struct Params {
        float radius = 0.3f;
        float maxAcceleration = 8.0f;
        float maxSpeed = 2.0f;
        float collisionQueryRange = 2.4f;  ///< how far it looks for neighbours
        float pathOptimizationRange = 9.0f;
        float separationWeight = 1.5f;
        bool anticipateTurns = true;
        bool lookForShortcut = true;        ///< looks for a shortcut along its path this step
        unsigned char avoidanceType = 0;
    };

    struct Neighbour {
        int index;
        float dist;  ///< squared, on the floor
    };

    struct Walker {
        bool active = false;
        Params params;
        float npos[3] = {0, 0, 0};
        float vel[3] = {0, 0, 0};   ///< the velocity of the last step
        float dvel[3] = {0, 0, 0};  ///< where it wants to go, with separation
        float nvel[3] = {0, 0, 0};  ///< where it goes, after steering around others
        float disp[3] = {0, 0, 0};
        float desiredSpeed = 0;
        Neighbour neis[kMaxNeighbours];
        int nneis = 0;
        float cornerVerts[kMaxCorners * 3];
        unsigned char cornerFlags[kMaxCorners];
        dtPolyRef cornerPolys[kMaxCorners];
        int ncorners = 0;
        Target targetState = Target::None;
        dtPolyRef targetRef = 0;
        float targetPos[3] = {0, 0, 0};

    private:
        friend class WalkerCrowd;
        dtPathCorridor corridor;
        dtLocalBoundary boundary;
        bool boundaryValid = false;
        // The velocity its last choice of a way round others gave, and whether it was on the
        // last step.
        float avoidVel[3] = {0, 0, 0};
        bool avoided = false;
        unsigned sampledStep = 0;  // the crowd's step when it last sampled velocities
        bool knowsNeighbours = false;  // has searched for its neighbours since it joined
        // Corners are found again when this is the corridor's first polygon no more, or the
        // path changed, or kCornerSteps have passed.
        dtPolyRef cornersFrom = 0;
        bool pathChanged = true;
        int cornerAge = 0;
    };

    WalkerCrowd();
    ~WalkerCrowd();
    WalkerCrowd(const WalkerCrowd&) = delete;
    WalkerCrowd& operator=(const WalkerCrowd&) = delete;

    /// Room for rCapacity walkers on rMesh; false when it could not be made.
    bool Init(int rCapacity, const dtNavMesh* rMesh);
    /// The walker's index, or -1 when the crowd is full.
    int Add(const float* rPos, const Params& rParams);
    void Remove(int rIndex);
    const Walker& Get(int rIndex) const { return mWalkers[rIndex]; }
    Walker& Edit(int rIndex) { return mWalkers[rIndex]; }
    int Capacity() const { return mCapacity; }
    /// Plans the walker's walk to rPos on polygon rRef on the next step.
    void RequestTarget(int rIndex, dtPolyRef rRef, const float* rPos);
    void ResetTarget(int rIndex);
    /// How walkers of each avoidance type sample velocities.
    void SetAvoidance(int rType, const dtObstacleAvoidanceParams& rParams);
    const dtObstacleAvoidanceParams& Avoidance(int rType) const { return mAvoidance[rType]; }

    /// Moves every walker by one step of rDeltaTime seconds.
    void Update(float rDeltaTime);

private:
    void Plan(Walker& rWalker);
    void FindNeighbours();
    void FindCorners(Walker& rWalker);
    void Steer(Walker& rWalker);
    void Avoid(Walker& rWalker);
    /// Turns the walker's way until it meets none of its neighbours nor a wall; false when no
    /// turn does. rAvoidedBefore: it steered around others on its last choice too (it keeps
    /// to the side it took).
    bool StepAside(Walker& rWalker, bool rAvoidedBefore);
    void ResolveCollisions();

    int mCapacity = 0;
    unsigned mSteps = 0;
    std::unique_ptr<Walker[]> mWalkers;
    dtNavMeshQuery* mQuery = nullptr;
    dtObstacleAvoidanceQuery* mAvoid = nullptr;
    dtQueryFilter mFilter;
    dtObstacleAvoidanceParams mAvoidance[kAvoidanceTypes];
    std::vector<int> mActive;  // active walkers of this step, in index order
    std::vector<int> mPushed;  // those pushed apart in the last round of ResolveCollisions
    // The grid of walkers by floor cell: mCellHead[c] is the first of cell c's walkers in
    // mCellItems (-1: none), each item links to the next.
    float mGridMin[2] = {0, 0};
    int mGridSize[2] = {0, 0};
    struct CellItem {
        int index;
        float x, z;
        int cell;
        int next;
    };
    std::vector<int> mCellHead;
    std::vector<CellItem> mCellItems;
    std::vector<dtPolyRef> mPathBuffer;
};

}  // namespace engine
