#pragma once
/// The navigation service on Recast/Detour; the walkers are a WalkerCrowd (walker_crowd.h).
///   NavSurface      marks a node as walkable floor: a rectangle of `size` (x by z) on the
///                   node's floor plane, rotated with its yaw
///   NavMeshService  Rescan() rebuilds the mesh from every active NavSurface and every active,
///                   solid collider that is not on an ignored layer and not on a dynamic body
///                   (walls, furniture); Step() moves the agents (see PathAgent)
/// Everything stands on one floor: the mesh is built flat at the surfaces' height.
///
/// The mesh is built in square tiles (NavBuildSettings::tileCells voxels a side). A rescan
/// builds afresh only the tiles whose floor or obstacles changed (a purchase touches a few
/// square metres) and keeps the others' polygons; all tiles are built again once the floors or
/// the walker's size change. Walks, snapping and the crowd cross the tiles' edges as if the
/// mesh were one piece.
///
/// Only walkers are in the crowd: an agent that stands (no destination, or held still)
/// leaves it and costs nothing, and a walker never steers around it (a guest standing in a
/// line or a waiting area cannot stop another from reaching its place). It joins again
/// with its next walk. The crowd grows when more walk at once than it holds (the log says
/// so once), so no walker is ever refused.
///
/// A walker steers around the walkers in its reach it would bump into, and only around its
/// nearest few, so its work stays the same as the hotel fills. One with nobody in its way
/// just follows its path.
#include <memory>
#include <utility>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/worker.h"
#include "engine/nav/navigation.h"
#include "engine/nav/walker_crowd.h"
#include "engine/scene/component.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class PathAgent;
class Runtime;
class World;

class NavSurface : public Component {
public:
    /// Footprint in local units, x by z.
    Vec2 size{10, 10};
    static void DeclareFields(FieldList<NavSurface>& f) { f.Field("size", &NavSurface::size); }
};

/// How the mesh is built; the defaults suit people-sized agents in a hotel.
struct NavBuildSettings {
    float cellSize = 0.2f;      ///< horizontal voxel size, world units
    float cellHeight = 0.1f;    ///< vertical voxel size
    float agentRadius = 0.3f;   ///< walls and furniture are kept this far from the mesh
    float agentHeight = 1.8f;
    float maxClimb = 0.3f;
    unsigned ignoredLayers = 0;  ///< colliders on these layers are not obstacles (layers::Mask)
    int crowdSize = 128;         ///< walkers the crowd holds before it grows
    int tileCells = 48;          ///< voxels a side of each tile of the mesh
};

class NavMeshService : public Navigation {
public:
    explicit NavMeshService(World& rWorld, NavBuildSettings rSettings = {});
    /// A service for rRuntime's world built with rSettings, made rRuntime's navigation (in
    /// place of any before).
    static NavMeshService& Install(Runtime& rRuntime, NavBuildSettings rSettings = {});
    ~NavMeshService() override;

    /// Rebuilds the mesh and re-places every agent on it; agents keep their destinations.
    void Rescan() override;
    /// Rebuilds so far: what keeps a walk planned on the mesh knows when to plan it afresh.
    unsigned Rescans() const { return mRescans; }
    /// A step (Navigation::Step): the crowd works out where its walkers go on a thread of its
    /// own between BeginStep and AwaitStep; an order given after BeginStep (a new destination,
    /// a walker joining or leaving) takes effect on the next step.
    void BeginStep(float rDeltaTime) override;
    void AwaitStep() override;
    void EndStep() override;

    bool HasMesh() const { return mNavMesh != nullptr; }
    /// The nearest point of the mesh to rPoint (rPoint itself when there is no mesh).
    Vec3 NearestPoint(Vec3 rPoint) const;
    /// The corners of the shortest walk on the mesh from rFrom to rTo, both snapped to the
    /// mesh, ending at the (snapped) goal; a goal that cannot be reached gives the walk to the
    /// nearest reachable point. Empty when there is no mesh. Agents are not in the way.
    std::vector<Vec3> FindPath(Vec3 rFrom, Vec3 rTo) const;
    /// Polygons of the last build (for drawing and tests).
    int PolygonCount() const { return mPolygons; }
    /// Tiles of the floors' field, and those the last rescan built afresh (the others' polygons
    /// were kept: nothing on them had changed).
    int TileCount() const;
    int TilesRebuilt() const { return mTilesRebuilt; }
    /// Walkers the crowd holds now (it grows as needed) and agents walking in it.
    int CrowdCapacity() const { return mCrowdCapacity; }
    int WalkerCount() const;
    NavBuildSettings& Settings() { return mSettings; }
    /// Every edge of every polygon of the mesh, once per polygon side (the debug overlay).
    std::vector<std::pair<Vec3, Vec3>> PolygonEdges() const;
    /// The corners of the shortest walk on the mesh from rFrom to rTo (both snapped to it),
    /// at most 64; empty without a mesh.
    std::vector<Vec3> StraightPath(Vec3 rFrom, Vec3 rTo) const;

    /// The service of the current runtime, or null when none is installed.
    static NavMeshService* Current();

    // Used by PathAgent.
    void Add(PathAgent* rAgent);
    void Remove(PathAgent* rAgent);
    void Retarget(PathAgent* rAgent);
    void SetSpeed(PathAgent* rAgent);

private:
    struct Floors;
    struct Tile;

    // The steps of Rescan.
    Floors CollectFloors() const;
    std::vector<std::vector<float>> CollectObstacles(float rFloorY) const;
    /// The floors' voxels of every tile, made again only when the floors or the sizes changed.
    bool VoxelizeFloors(const Floors& rFloors);
    /// Builds afresh every tile whose obstacles changed; false when one could not be built.
    bool BuildTiles(const std::vector<std::vector<float>>& rObstacles);
    /// A tile's polygons from its floors' voxels with rObstacles marked in, and their Detour data.
    bool BuildTile(Tile& rTile, const std::vector<const std::vector<float>*>& rObstacles);
    /// The Detour mesh of every tile's data.
    bool AssembleMesh();
    void BuildCrowd(int rCapacity);
    void FreeMesh();

    /// Puts a walker into the crowd (snapped onto the mesh) or a standing agent out of it.
    void PlaceAgent(PathAgent* rAgent);
    void Park(PathAgent* rAgent);
    /// A walker that has got nowhere for a while plans afresh, then steps on to its next corner.
    void Unwedge(PathAgent* rAgent, int rCrowdIndex);
    void RequestTarget(PathAgent* rAgent);
    /// Before a step: how far each walker looks for others and how finely it steers around
    /// them (from the neighbours it had on the last step), and whether it looks for a
    /// shortcut along its path on this one.
    void SizeLookouts();
    static bool Walks(const PathAgent* rAgent);
    /// On the crowd's thread after its step: what EndStep needs of each walker (mMoves).
    void GatherMoves();
    /// Waits for the crowd's step if it is still being worked out on the crowd's thread: the
    /// first thing of everything that touches the crowd.
    void Settle();

    World& mWorld;
    NavBuildSettings mSettings;
    dtNavMesh* mNavMesh = nullptr;
    dtNavMeshQuery* mQuery = nullptr;
    unsigned mRescans = 0;
    unsigned mSteps = 0;
    std::unique_ptr<WalkerCrowd> mCrowd;
    int mPolygons = 0;
    int mCrowdCapacity = 0;
    bool mToldGrowth = false;
    float mFloorY = 0;
    std::vector<PathAgent*> mAgents;
    // The crowd's step runs here while the caller goes on (see BeginStep); mStepping from
    // BeginStep to EndStep, mCrowdBusy until AwaitStep.
    Worker mCrowdThread;
    struct Move {
        Vec3 pos, velocity, target, end;  // end: the path's last corner, when it shows (endsHere)
        WalkerCrowd::Target targetState = WalkerCrowd::Target::None;
        bool active = false, endsHere = false;
    };
    std::vector<Move> mMoves;  // by crowd index
    static Move MoveOf(const WalkerCrowd::Walker& rWalker);
    // EndStep's copy of the agents, and the agents that have left the service so far.
    struct WalkEntry {
        PathAgent* agent;
        unsigned serial;
    };
    std::vector<WalkEntry> mEndWalk;
    unsigned mRemovals = 0;
    // Orders given so far (new destinations, walkers put into the crowd), and at BeginStep.
    unsigned mOrders = 0, mStepOrders = 0;
    bool mStepping = false;
    bool mCrowdBusy = false;
    // The floors' voxels of the last build, kept while the floors stay the same (purchases
    // change the obstacles far more often than the floors), cut in tiles with what each tile
    // was last built from and its Detour data.
    std::vector<float> mFloorVerts;
    struct FloorVoxels;
    std::unique_ptr<FloorVoxels> mFloorVoxels;
    int mTilesRebuilt = 0;
};

}  // namespace engine
