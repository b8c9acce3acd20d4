#pragma once
/// Physics on the floor plane (Box2D works in world x–z; heights only matter for drawing).
///   Rigidbody        a body with a velocity; dynamic bodies are moved by the physics and
///                    written back to their node; fixed rotation for characters
///   BoxCollider, SphereCollider, CapsuleCollider
///                    solid or trigger (isTrigger), switched by the component's enabled flag,
///                    rotated with their node. A collider without a Rigidbody at or above its
///                    node follows its node (a static or moved-by-transform body).
///   PhysicsWorld     steps the bodies once per fixed step, then sends OnTriggerEnter /
///                    OnTriggerStay (every step) / OnTriggerExit to the components of both
///                    nodes (exit also when a collider is disabled or destroyed), and answers
///                    overlap queries filtered by a layer mask (engine::layers::Mask).
/// The world asserts when bodies are added or removed inside a callback of its own step;
/// components do it through OnEnable / OnDisable, which it defers to the end of the step.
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

    /// Velocity in world units per second (y is ignored: everything stands on the floor).
    Vec3 Velocity() const;
    void SetVelocity(Vec3 rVelocity);

    static void DeclareFields(FieldList<Rigidbody>& f);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vec3 mVelocity{0, 0, 0};
    void* mBody = nullptr;  // b2Body*, owned by the physics world
};

class Collider : public Component {
public:
    bool isTrigger = false;
    /// Offset of the shape from the node, local units.
    Vec3 center{0, 0, 0};

    /// The Rigidbody at or above this collider's node, if any.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(FieldList<Collider>& f);

private:
    friend class PhysicsWorld;
    void* mFixture = nullptr;  // b2Fixture*, owned by the physics world
    void* mOwnBody = nullptr;  // b2Body* made for a collider without a Rigidbody
};

class BoxCollider : public Collider {
public:
    /// Full size in local units (x, y, z); the floor footprint is x by z.
    Vec3 size{1, 1, 1};
    static void DeclareFields(FieldList<BoxCollider>& f);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void DeclareFields(FieldList<SphereCollider>& f);
};

class CapsuleCollider : public Collider {
public:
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
    /// then the trigger callbacks of the step.
    void Step(float rDeltaTime);

    /// Colliders whose shape overlaps the box (centre, half extents, rotation) on the layers of rMask.
    std::vector<Collider*> OverlapBox(Vec3 rCenter, Vec3 rHalfExtents, Quat rRotation, unsigned rMask) const;
    /// Colliders overlapping the capsule between two points with radius rRadius.
    std::vector<Collider*> OverlapCapsule(Vec3 rPoint0, Vec3 rPoint1, float rRadius, unsigned rMask) const;
    std::vector<Collider*> OverlapSphere(Vec3 rCenter, float rRadius, unsigned rMask) const;

    // Used by the components.
    void Add(Collider* rCollider);
    void Remove(Collider* rCollider);
    void Add(Rigidbody* rBody);
    void Remove(Rigidbody* rBody);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

/// The physics world of the current runtime (asserts when none is installed).
PhysicsWorld& Physics();

}  // namespace engine

ENGINE_ENUM_NAMES(engine::BodyType, {engine::BodyType::Static, "Static"}, {engine::BodyType::Kinematic, "Kinematic"},
                  {engine::BodyType::Dynamic, "Dynamic"});
