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

/// The walkers by floor cell, sorted afresh for each search step: finds a walker's nearest
/// few within a range. A cell's walkers lie together in the order given and a row of cells is
/// one run of them, so a search reads one run a row, cut to the part of the row its range
/// reaches. Among walkers at the same distance the nearer is the one first in the order of
/// the cells row by row, then in the order given.
class NeighbourGrid {
public:
    struct Item {
        float x, z;
        int index;
    };
    struct Found {
        int index;
        float dist;  ///< squared, on the floor
    };
    /// Cells of rCellSize covering the floor from (rMinX, rMinZ) to (rMaxX, rMaxZ); anything
    /// outside lies in the cells along its border.
    void Init(float rMinX, float rMinZ, float rMaxX, float rMaxZ, float rCellSize);
    /// Sorts rCount walkers into their cells.
    void Fill(const Item* rItems, int rCount);
    /// The walkers within rRange of (rX, rZ), but rSelf, nearest first: at most rMax of them
    /// (up to 8) in rOut; returns how many.
    int Nearest(float rX, float rZ, float rRange, int rSelf, Found* rOut, int rMax) const;
    /// The walkers of the last Fill, cell by cell (row by row).
    const std::vector<Item>& Items() const { return mItems; }

private:
    int Cell(float rV, int rAxis) const;

    float mMin[2] = {0, 0};
    float mCellSize = 1;
    int mSize[2] = {1, 1};
    std::vector<int> mCellStart;  // cell c's items are [mCellStart[c], mCellStart[c + 1])
    std::vector<int> mItemCell;   // each item's cell, in the order given
    std::vector<Item> mItems;
};

class WalkerCrowd {
public:
    static constexpr int kMaxNeighbours = 4;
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
    /// What the steps read of a walker as another's neighbour, packed by walker index apart
    /// from the walker's large record: where it stands on the floor, its last velocity there,
    /// its radius.
    struct Spot {
        float x, z;
        float vx, vz;
        float radius;
        bool active;
    };
    /// A neighbour as a walker choosing its way sees it: its offset, its velocity, how near the
    /// two may come (both radii and a margin), and the offset's squared length less that
    /// reach's.
    struct Nearby {
        float px, pz;
        float vx, vz;
        float reach;
        float c;
    };

    void Plan(Walker& rWalker);
    void FindNeighbours();
    void FindCorners(Walker& rWalker);
    void Steer(Walker& rWalker);
    void Avoid(Walker& rWalker);
    /// Turns the walker's way until it meets none of its neighbours rNear nor a wall; false when
    /// no turn does. rAvoidedBefore: it steered around others on its last choice too (it keeps
    /// to the side it took).
    bool StepAside(Walker& rWalker, const Nearby* rNear, bool rAvoidedBefore);
    void ResolveCollisions();

    int mCapacity = 0;
    unsigned mSteps = 0;
    std::unique_ptr<Walker[]> mWalkers;
    dtNavMeshQuery* mQuery = nullptr;
    dtObstacleAvoidanceQuery* mAvoid = nullptr;
    dtQueryFilter mFilter;
    dtObstacleAvoidanceParams mAvoidance[kAvoidanceTypes];
    std::vector<int> mActive;  // active walkers of this step, in index order
    std::vector<int> mOrder;   // the same, cell by cell
    std::vector<int> mPushed;  // those pushed apart in the last round of ResolveCollisions
    std::vector<Spot> mSpots;  // by walker index
    NeighbourGrid mGrid;
    std::vector<NeighbourGrid::Item> mGridItems;
    std::vector<const float*> mWalls;  // the walls the walker choosing its way faces
    std::vector<dtPolyRef> mPathBuffer;
};

}  // namespace engine
