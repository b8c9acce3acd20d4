#pragma once
/// Physics on the floor plane (Box2D works in world x–z; heights only matter for drawing).
///   Rigidbody        a body with a velocity; dynamic bodies are moved by the physics and
///                    written back to their node (y untouched); static and kinematic ones
///                    follow their node; fixed rotation for characters
///   BoxCollider, SphereCollider, CapsuleCollider
///                    solid or trigger (isTrigger), switched by the component's enabled flag,
///                    rotated with their node's yaw and sized by its lossy scale. A collider
///                    without a Rigidbody at or above its node gets a body of its own that
///                    follows its node (static until the node moves after its first step,
///                    kinematic from then on).
///   PhysicsWorld     steps the bodies once per fixed step, then sends OnTriggerEnter (the step
///                    an overlap begins) / OnTriggerStay (every later step) / OnTriggerExit to the
///                    components of both nodes (and of the node carrying each side's Rigidbody),
///                    and answers overlap queries filtered by a layer mask (engine::layers::Mask).
/// Trigger pairs: a trigger and any other collider (trigger or solid) whose shapes overlap, when
/// at least one side's body is not static. Triggers never block anything.
/// Every component of those nodes hears the callbacks, disabled ones too; components being
/// destroyed are skipped. Disabling, deactivating or destroying a collider ends its pairs at once
/// with OnTriggerExit. Game code never runs inside Box2D's own step, so bodies may be added
/// and removed from any callback, trigger callbacks included.
/// Poses are read from the nodes at the start of each step: queries see where things stood then.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

class Rigidbody : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    bool fixedRotation = true;
    /// Mass in kilograms (dynamic bodies).
    float mass = 1.0f;
    /// Linear damping per second.
    float drag = 0.0f;

    /// Velocity in world units per second (y is always 0: everything stands on the floor); for a
    /// dynamic body, what the last step left after its contacts.
    Vec3 Velocity() const;
    /// Sets the velocity in world units per second (y ignored); only dynamic bodies are moved by it.
    void SetVelocity(Vec3 rVelocity);

    static void DeclareFields(FieldList<Rigidbody>& f);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    Vec3 mVelocity{0, 0, 0};
    void* mBody = nullptr;  // b2Body*, owned by the physics world
    int mSlot = -1;         // index in the physics world's body list
};

class Collider : public Component {
public:
    bool isTrigger = false;
    /// Offset of the shape from the node, local units.
    Vec3 center{0, 0, 0};

    /// The simulated Rigidbody at or above this collider's node, if any.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(FieldList<Collider>& f);

private:
    friend class PhysicsWorld;
    Rigidbody* NearestRigidbody() const;
    void* mFixture = nullptr;        // b2Fixture*, owned by the physics world
    void* mOwnBody = nullptr;        // b2Body* made for a collider without a Rigidbody
    Rigidbody* mAttached = nullptr;  // the Rigidbody whose body carries the fixture
    uint32_t mId = 0;                // registration number: orders trigger pairs and query results
    int mSlot = -1;                  // index in the physics world's collider list
    bool mLeaving = false;           // being removed: its exits are under way
};

class BoxCollider : public Collider {
public:
    /// Full size in local units (x, y, z); the floor footprint is x by z.
    Vec3 size{1, 1, 1};
    static void DeclareFields(FieldList<BoxCollider>& f);
};

class SphereCollider : public Collider {
public:
    /// Radius in local units (scaled by the larger of the node's x and z scale).
    float radius = 0.5f;
    static void DeclareFields(FieldList<SphereCollider>& f);
};

class CapsuleCollider : public Collider {
public:
    /// Radius in local units (scaled by the larger of the node's x and z scale).
    float radius = 0.5f;
    /// Full height along the node's up axis; on the floor a standing capsule is a circle.
    float height = 2.0f;
    static void DeclareFields(FieldList<CapsuleCollider>& f);
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of rDeltaTime seconds: node poses → bodies, step, dynamic bodies → nodes,
    /// then the trigger callbacks of the step. Not reentrant.
    void Step(float rDeltaTime);
    /// Step in its two halves: Simulate runs no game code (it may run while another thread
    /// works on something that touches neither nodes nor colliders); DispatchTriggers then calls
    /// the step's trigger callbacks. Nothing may add, remove or step bodies between the two.
    void Simulate(float rDeltaTime);
    void DispatchTriggers();

    /// Colliders (triggers included) whose shape overlaps the box on the floor (centre, half
    /// extents x and z, yaw of rRotation) on the layers of rMask, in registration order.
    std::vector<Collider*> OverlapBox(Vec3 rCenter, Vec3 rHalfExtents, Quat rRotation, unsigned rMask) const;
    /// Colliders overlapping the capsule between two points with radius rRadius (its floor shadow).
    std::vector<Collider*> OverlapCapsule(Vec3 rPoint0, Vec3 rPoint1, float rRadius, unsigned rMask) const;
    /// Colliders overlapping the circle of radius rRadius around rCenter on the floor.
    std::vector<Collider*> OverlapSphere(Vec3 rCenter, float rRadius, unsigned rMask) const;
    /// OverlapBox into a caller's buffer (cleared first): no allocation once it has grown.
    void OverlapBox(Vec3 rCenter, Vec3 rHalfExtents, Quat rRotation, unsigned rMask,
                    std::vector<Collider*>& rOut) const;
    /// OverlapCapsule into a caller's buffer (cleared first).
    void OverlapCapsule(Vec3 rPoint0, Vec3 rPoint1, float rRadius, unsigned rMask,
                        std::vector<Collider*>& rOut) const;
    /// OverlapSphere into a caller's buffer (cleared first).
    void OverlapSphere(Vec3 rCenter, float rRadius, unsigned rMask, std::vector<Collider*>& rOut) const;

    /// Drops every body and pair without callbacks (the runtime calls it before tearing the scene down).
    void Clear();
    /// Colliders currently simulated (enabled, on active nodes, with a shape).
    size_t ColliderCount() const;
    /// Rigidbodies currently simulated.
    size_t BodyCount() const;

    // Used by the components (OnEnable / OnDisable); each call is idempotent.
    /// Gives a collider its fixture, on its Rigidbody's body or on a body of its own.
    void Add(Collider* rCollider);
    /// Ends the collider's pairs at once (exits to both sides), then drops its fixture.
    void Remove(Collider* rCollider);
    /// Gives a Rigidbody its body and moves the colliders below it onto it.
    void Add(Rigidbody* rBody);
    /// Drops the body; its colliders move to an outer Rigidbody or to bodies of their own.
    void Remove(Rigidbody* rBody);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

/// The physics world of the current runtime (asserts when no runtime is current).
PhysicsWorld& Physics();

}  // namespace engine

ENGINE_ENUM_NAMES(engine::BodyType, {engine::BodyType::Static, "Static"},
                  {engine::BodyType::Kinematic, "Kinematic"}, {engine::BodyType::Dynamic, "Dynamic"});
