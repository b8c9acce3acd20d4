#pragma once
// Inside of PhysicsWorld, shared by its source files; the game never includes it.
//   physics_world.cpp     bodies and fixtures, node ↔ body sync, the step
//   physics_triggers.cpp  trigger pairs: detection, enter / stay / exit, dispatch
//   physics_queries.cpp   overlap queries
// Solid colliders are fixtures in Box2D's world, on a body of their Rigidbody or of their own.
// Triggers never touch Box2D's simulation (nothing stops at them), so they are kept apart: each
// is a shape of its own, placed by the frame of its Rigidbody's body, or by its node's pose when
// it has no Rigidbody. Box2D's step then only sees what can collide.
// Every collider's footprint (its shape's box on the floor) is kept in one packed list by slot:
// overlap queries pass over that list, which at a few hundred colliders costs less than walking
// Box2D's trees; trigger detection looks a moved collider's neighbours up in two grids of
// footprints (TriggerGrids): one of those that stood still, one of the others.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace engine {

/// A pose on the floor: world (x, z) and the Box2D angle in radians (a turn taking +x toward +z).
struct FloorPose {
    b2Vec2 p{0, 0};
    float angle = 0;
    bool operator==(const FloorPose& o) const { return p.x == o.p.x && p.y == o.p.y && angle == o.angle; }
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

/// A collider's shape relative to the body carrying it; the fixture is rebuilt when it drifts.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Sphere;
    bool trigger = false;
    b2Vec2 offset{0, 0};  // centre in the body's frame
    float angle = 0;      // box turn relative to the body, radians
    b2Vec2 half{0, 0};    // box half extents; circles keep their radius in x
    bool Near(const ShapeKey& o) const;
};

enum class TriggerKind : uint8_t { Exit = 0, Enter = 1, Stay = 2 };

/// The Box2D angle of a rotation's yaw.
float FloorAngle(const Quat& rRotation);

/// FloorAngle of the rotation last asked about, kept: a node often moves without turning,
/// and comparing a rotation's bits costs far less than its atan2. Same bits, same angle.
struct FloorAngleCache {
    Quat rotation{1, 0, 0, 0};
    float angle = 0;
    bool known = false;
    float Of(const Quat& rRotation);
};

struct PhysicsWorld::Impl {
    struct BodySlot {
        Rigidbody* rb = nullptr;
        b2Body* body = nullptr;
        FloorPose pose;  // the node's pose as last synced or written back
        BodyType type = BodyType::Dynamic;
        bool fixedRotation = true;
        float mass = 1;
        float drag = 0;
        FloorAngleCache heading;  // of the node's rotation
    };
    /// The collider's own fields its shape is made from, as last synced.
    struct ShapeFields {
        bool trigger = false;
        Vec3 center{0, 0, 0};
        Vec3 size{0, 0, 0};  // boxes
        float radius = 0;    // spheres and capsules
        bool nan = false;    // one of them is NaN, which equals nothing, itself included
        bool operator==(const ShapeFields&) const = default;
    };
    struct ColliderSlot {
        Collider* c = nullptr;
        b2Fixture* fixture = nullptr;  // solids
        b2Body* body = nullptr;        // the Rigidbody's body, or a solid's own; null for a trigger of its own
        std::unique_ptr<b2Shape> shape;  // triggers
        b2Transform frame{b2Vec2(0, 0), b2Rot(0)};  // a trigger of its own: where its node stands
        ShapeKind kind = ShapeKind::Sphere;
        ShapeKey key;
        ShapeFields fields;
        FloorPose ownPose;     // own bodies: the node's pose as last synced
        FloorAngleCache heading;  // own bodies: of the node's rotation
        bool stepped = false;  // own bodies: been through a step (a move after that makes it kinematic)
        bool kinematic = false;  // own bodies: moved since its first step, no longer scenery
        // Its shape, place, body or ancestry may differ from the last trigger detection: its
        // pairs are looked for again (those of two colliders that stayed put are kept). Set
        // through MarkMoved only, which keeps the list of the moved ones.
        bool moved = false;
        // The trigger callbacks the components of its node and its Rigidbody's node have code
        // for, as at World::TreeVersion callsVersion.
        uint8_t calls = 0;
        unsigned long long callsVersion = ~0ull;
        // Trigger detection's grids: the detection it last moved at (it has stood still since),
        // and whether it is binned in the still grid (else among the others).
        uint32_t movedAt = 0;
        bool inGrid = false;
    };
    /// A collider's shape's box on the floor, padded by Box2D's slop: two shapes that the
    /// overlap tests take as touching always have overlapping footprints.
    struct Footprint {
        b2AABB box;
        bool trigger = false;
        bool Overlaps(const b2AABB& o) const {
            return box.lowerBound.x <= o.upperBound.x && o.lowerBound.x <= box.upperBound.x &&
                   box.lowerBound.y <= o.upperBound.y && o.lowerBound.y <= box.upperBound.y;
        }
    };

    /// Footprints binned in square cells, a footprint spanning several cells in each of them:
    /// the footprints overlapping a box are among those of the cells it covers.
    struct CellGrid {
        struct Cells {
            int x0, y0, x1, y1;  // inclusive
        };
        float cell = 1;
        b2Vec2 origin{0, 0};
        int width = 0, height = 0;  // none: empty
        std::vector<uint32_t> start;  // per cell, into items; one more at the end
        std::vector<uint32_t> items;  // slots, cell by cell
        std::vector<uint32_t> fill;   // Build's scratch
        std::vector<Cells> spans;     // Build's scratch: the cells of each footprint binned
        /// Bins the footprints of rSlots in cells of rMinCell metres at the least, at most
        /// rMaxCells a side.
        void Build(const std::vector<uint32_t>& rSlots, const std::vector<Footprint>& rFootprints,
                   float rMinCell, int rMaxCells);
        /// The cells rBox covers, clamped to the grid (a box off the grid gets the cells of
        /// its edge, which hold nothing it overlaps).
        Cells CellsOf(const b2AABB& rBox) const {
            auto cellOf = [&](float v, float o, int n) {
                const float c = (v - o) / cell;
                if (!(c > 0)) return 0;
                if (c >= static_cast<float>(n - 1)) return n - 1;
                return static_cast<int>(c);
            };
            return {cellOf(rBox.lowerBound.x, origin.x, width), cellOf(rBox.lowerBound.y, origin.y, height),
                    cellOf(rBox.upperBound.x, origin.x, width), cellOf(rBox.upperBound.y, origin.y, height)};
        }
    };
    /// Where trigger detection looks for a moved collider's neighbours: the colliders that had
    /// stood still for a while in a fine grid, built again when one of them moves or the slots
    /// change; the others (those that move, and the few that stopped lately) in a coarse grid
    /// built at every detection.
    struct TriggerGrids {
        static constexpr uint32_t kSettled = 25;  // half a second of fixed steps
        static constexpr float kCell = 2.0f;       // metres, at the least
        static constexpr int kMaxStillCells = 128;  // a side
        static constexpr int kMaxMovingCells = 8;   // a side: built every step, kept small
        bool dirty = true;
        CellGrid still;
        CellGrid moving;
        std::vector<uint32_t> settled;  // slots in the still grid
        std::vector<uint32_t> others;   // slots in the moving grid
        std::vector<uint32_t> seen;     // per slot: the probe that last looked at it
        uint32_t probe = 0;
    };
    struct Pair {
        uint64_t key = 0;       // lower id << 32 | higher id
        Collider* a = nullptr;  // the lower id
        Collider* b = nullptr;
        bool enteredA = false;  // enter delivered to a's side: an exit is owed
        bool enteredB = false;
    };
    struct Event {
        uint64_t key;
        bool heard = true;  // a stay someone on either side had code for as it was detected
    };
    Impl();
    ~Impl();

    // --- bodies (physics_world.cpp) ---
    static FloorPose PoseOf(const Node& rNode);
    /// PoseOf, its angle through rHeading.
    static FloorPose PoseOf(const Node& rNode, FloorAngleCache& rHeading);
    b2Body* MakeOwnBody(const FloorPose& rPose, bool rKinematic);
    /// The collider's shape and the frame it is placed in.
    const b2Shape* ShapeOf(const ColliderSlot& rSlot) const;
    b2Transform FrameOf(const ColliderSlot& rSlot) const;
    /// Scenery: a static Rigidbody's, or a collider of its own never moved after its first step.
    static bool IsStatic(const ColliderSlot& rSlot);
    /// What carries the shape: colliders on one carrier are parts of one body.
    static const void* CarrierOf(const ColliderSlot& rSlot);
    /// Drops the fixture or trigger shape, leaving the slot bare.
    void DropShape(ColliderSlot& rSlot);
    /// A collider without a Rigidbody: a solid has a body of its own, a trigger only its frame.
    void FitOwnBody(ColliderSlot& rSlot);
    /// Gives a bare slot its fixture on its body, or its trigger shape, and places its footprint.
    void MakeShape(ColliderSlot& rSlot);
    /// Brings the collider's footprint up to date with its shape and frame.
    void Place(const ColliderSlot& rSlot);
    ShapeKey ComputeKey(const ColliderSlot& rSlot, const FloorPose& rBodyPose) const;
    static ShapeFields FieldsOf(const ColliderSlot& rSlot);
    /// Whether the collider's own fields are still those its shape was made from (FieldsOf ==
    /// rSlot.fields), read without copying them out. Asked of every collider at every step.
    static bool SameFields(const ColliderSlot& rSlot) {
        // Bit for bit first: the fields seldom change, and the same bits are the same values
        // unless one is NaN. Other bits may still be equal values (0 and -0).
        const Collider& c = *rSlot.c;
        const ShapeFields& f = rSlot.fields;
        bool sameBits = c.isTrigger == f.trigger && SameBits(c.center, f.center);
        if (rSlot.kind == ShapeKind::Box) {
            sameBits = sameBits && SameBits(static_cast<const BoxCollider&>(c).size, f.size);
        } else if (rSlot.kind == ShapeKind::Sphere) {
            sameBits = sameBits && SameBits(static_cast<const SphereCollider&>(c).radius, f.radius);
        } else {
            sameBits = sameBits && SameBits(static_cast<const CapsuleCollider&>(c).radius, f.radius);
        }
        return sameBits ? !f.nan : SameValues(rSlot);
    }
    /// SameFields by the fields' values.
    static bool SameValues(const ColliderSlot& rSlot);
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    /// Moves a collider's fixture onto rRigidbody's body (null: a body of its own).
    void Rebind(ColliderSlot& rSlot, Rigidbody* rRigidbody);
    void ApplyMass(const BodySlot& rSlot);
    void SyncBodies();
    void SyncColliders();
    /// SyncColliders for one collider that moved, rides a Rigidbody, is new or may have new fields.
    void SyncCollider(ColliderSlot& rSlot, bool rTreeChanged);
    /// Forgets the moves of the nodes the bodies and colliders stand on (after both syncs).
    void ClearMoves();
    /// Lets Box2D pass over the own bodies that touch nothing (see RestFollowers).
    void RestFollowers();
    void WriteBack();
    void Clear();

    // --- triggers (physics_triggers.cpp) ---
    /// Sets the collider's moved flag, listing it in movedList the first time.
    void MarkMoved(ColliderSlot& rSlot);
    /// Stood still for TriggerGrids::kSettled detections: it may be binned in the still grid.
    bool Settled(const ColliderSlot& rSlot) const;
    void DetectTriggers();
    void DispatchTriggers();
    /// Ends every pair of rCollider at once, with exits to the sides that had their enter.
    void EndPairsOf(Collider* rCollider);
    Pair* FindPair(uint64_t rKey);
    void Deliver(TriggerKind rKind, Collider* rSelf, Collider* rOther);
    uint8_t CallsOf(ColliderSlot& rSlot) {
        return rSlot.callsVersion == World::TreeVersion() ? rSlot.calls : FindCalls(rSlot);
    }
    /// Works out CallsOf again for the tree as it is now.
    uint8_t FindCalls(ColliderSlot& rSlot);
    /// Looks whether the collider being probed and rOther make a trigger pair now.
    void Probe(const ColliderSlot& rOther);
    /// Bins the colliders that stood still long enough into the still grid; the rest are its others.
    void BuildGrid();
    /// Probes every collider whose footprint overlaps rSelf's (one of them a trigger).
    void ProbeNeighbours(size_t rSelf);

    // --- queries (physics_queries.cpp) ---
    void Query(const b2DistanceProxy& rProxy, unsigned rMask, std::vector<Collider*>& rOut) const;

    b2World world{b2Vec2(0, 0)};
    std::vector<Footprint> footprints;  // by collider slot
    std::vector<BodySlot> bodies;
    std::vector<ColliderSlot> colliders;
    uint32_t nextId = 0;
    bool stepping = false;
    unsigned long long treeVersion = 0;  // World::TreeVersion at the last SyncColliders

    std::vector<Collider*> movedList;  // the colliders whose moved flag is set, each once
    std::vector<Node*> movedNodes;     // nodes of bodies and colliders seen moved by the syncs
    std::vector<const ColliderSlot*> followers;  // SyncColliders: the slots with a kinematic body of their own
    uint32_t detection = 0;            // trigger detections run

    std::vector<Pair> pairs;      // sorted by key
    std::vector<Pair> nextPairs;  // scratch for the merge
    std::vector<Pair> probed;     // overlaps found this step around the moved colliders
    std::vector<Pair> entered;    // of those, the pairs new this step, by key
    // The step's callbacks by kind (TriggerKind: exits, enters, stays), each by pair key.
    std::vector<Event> events[3];
    unsigned long long eventsVersion = 0;  // World::TreeVersion as the events were detected
    std::deque<std::vector<Handle<Component>>> recipients;  // one list per nesting depth of delivery
    size_t deliveryDepth = 0;
    const ColliderSlot* probing = nullptr;  // the collider whose neighbours Probe is testing
    TriggerGrids grid;
};

}  // namespace engine
