// PhysicsWorld: bodies and fixtures, node ↔ body sync and the step.
//   Add / Remove    a Rigidbody gets a body; a collider gets a fixture on the body of its
//                   Rigidbody, or on a body of its own; enabling or disabling a Rigidbody moves
//                   the fixtures of the colliders below it
//   SyncBodies      node poses → Rigidbody bodies (dynamic ones only when the game moved the node)
//   SyncColliders   node poses → own bodies; shape changes (size, scale, offset) rebuild fixtures
//   WriteBack       dynamic bodies → their nodes, height untouched
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/physics/physics_world_impl.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Thinner boxes and circles degenerate in Box2D.
constexpr float kMinExtent = 2.0f * b2_linearSlop;
// Shapes are recomputed from the nodes every step; smaller drifts are rounding.
constexpr float kShapeTolerance = 1e-4f;

float WrapAngle(float a) {
    while (a > b2_pi) a -= 2.0f * b2_pi;
    while (a <= -b2_pi) a += 2.0f * b2_pi;
    return a;
}

b2Body* AsBody(void* p) {
    return static_cast<b2Body*>(p);
}

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

float FloorAngle(const Quat& q) {
    // Box2D's (x, y) is the world's (x, z); a yaw taking +z toward +x is a negative Box2D turn.
    const Vec3 f = q * Vec3(0, 0, 1);
    if (f.x * f.x + f.z * f.z > 1e-8f) return std::atan2(-f.x, f.z);
    const Vec3 r = q * Vec3(1, 0, 0);  // facing straight up or down: the right axis still lies flat
    return std::atan2(r.z, r.x);
}

float FloorAngleCache::Of(const Quat& rRotation) {
    if (!known || std::memcmp(&rotation, &rRotation, sizeof rotation) != 0) {
        rotation = rRotation;
        angle = FloorAngle(rRotation);
        known = true;
    }
    return angle;
}

bool ShapeKey::Near(const ShapeKey& o) const {
    auto near = [](float a, float b) { return std::abs(a - b) <= kShapeTolerance; };
    return kind == o.kind && trigger == o.trigger && near(offset.x, o.offset.x) &&
           near(offset.y, o.offset.y) && std::abs(WrapAngle(angle - o.angle)) <= kShapeTolerance &&
           near(half.x, o.half.x) && near(half.y, o.half.y);
}

PhysicsWorld::Impl::Impl() {
    // Bodies never sleep: kinematic followers and velocity-driven characters must always be simulated.
    world.SetAllowSleeping(false);
}

PhysicsWorld::Impl::~Impl() {
    Clear();
}

FloorPose PhysicsWorld::Impl::PoseOf(const Node& rNode) {
    const Vec3 p = rNode.Position();
    return FloorPose{b2Vec2(p.x, p.z), FloorAngle(rNode.Rotation())};
}

FloorPose PhysicsWorld::Impl::PoseOf(const Node& rNode, FloorAngleCache& rHeading) {
    const Vec3 p = rNode.Position();
    return FloorPose{b2Vec2(p.x, p.z), rHeading.Of(rNode.Rotation())};
}

b2Body* PhysicsWorld::Impl::MakeOwnBody(const FloorPose& rPose, bool rKinematic) {
    b2BodyDef def;
    def.type = rKinematic ? b2_kinematicBody : b2_staticBody;
    def.position = rPose.p;
    def.angle = rPose.angle;
    return world.CreateBody(&def);
}

ShapeKey PhysicsWorld::Impl::ComputeKey(const ColliderSlot& rSlot, const FloorPose& rBodyPose) const {
    const Collider& c = *rSlot.c;
    const Node& n = *c.GetNode();
    const Vec3 s = n.LossyScale();
    const Vec3 worldCenter = n.TransformPoint(c.center);
    ShapeKey k;
    k.kind = rSlot.kind;
    k.trigger = c.isTrigger;
    k.offset = b2MulT(b2Rot(rBodyPose.angle), b2Vec2(worldCenter.x, worldCenter.z) - rBodyPose.p);
    if (rSlot.kind == ShapeKind::Box) {
        const Vec3 size = static_cast<const BoxCollider&>(c).size;
        k.angle = WrapAngle(FloorAngle(n.Rotation()) - rBodyPose.angle);
        k.half = b2Vec2(std::max(std::abs(size.x * s.x) * 0.5f, kMinExtent),
                        std::max(std::abs(size.z * s.z) * 0.5f, kMinExtent));
    } else {
        const float r = rSlot.kind == ShapeKind::Sphere ? static_cast<const SphereCollider&>(c).radius
                                                        : static_cast<const CapsuleCollider&>(c).radius;
        k.half = b2Vec2(std::max(std::abs(r) * std::max(std::abs(s.x), std::abs(s.z)), kMinExtent), 0);
    }
    return k;
}

bool PhysicsWorld::Impl::SameValues(const ColliderSlot& rSlot) {
    return FieldsOf(rSlot) == rSlot.fields;
}

PhysicsWorld::Impl::ShapeFields PhysicsWorld::Impl::FieldsOf(const ColliderSlot& rSlot) {
    const Collider& c = *rSlot.c;
    ShapeFields f;
    f.trigger = c.isTrigger;
    f.center = c.center;
    switch (rSlot.kind) {
        case ShapeKind::Box:
            f.size = static_cast<const BoxCollider&>(c).size;
            break;
        case ShapeKind::Sphere:
            f.radius = static_cast<const SphereCollider&>(c).radius;
            break;
        case ShapeKind::Capsule:
            f.radius = static_cast<const CapsuleCollider&>(c).radius;
            break;
    }
    auto nan = [](Vec3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); };
    f.nan = nan(f.center) || nan(f.size) || std::isnan(f.radius);
    return f;
}

const b2Shape* PhysicsWorld::Impl::ShapeOf(const ColliderSlot& rSlot) const {
    return rSlot.fixture ? rSlot.fixture->GetShape() : rSlot.shape.get();
}

b2Transform PhysicsWorld::Impl::FrameOf(const ColliderSlot& rSlot) const {
    return rSlot.body ? rSlot.body->GetTransform() : rSlot.frame;
}

bool PhysicsWorld::Impl::IsStatic(const ColliderSlot& rSlot) {
    return rSlot.body ? rSlot.body->GetType() == b2_staticBody : !rSlot.kinematic;
}

const void* PhysicsWorld::Impl::CarrierOf(const ColliderSlot& rSlot) {
    return rSlot.body ? static_cast<const void*>(rSlot.body) : rSlot.c;
}

void PhysicsWorld::Impl::FitOwnBody(ColliderSlot& rSlot) {
    Collider* c = rSlot.c;
    if (rSlot.key.trigger) {
        if (c->mOwnBody) world.DestroyBody(AsBody(c->mOwnBody));
        c->mOwnBody = nullptr;
        rSlot.frame.Set(rSlot.ownPose.p, rSlot.ownPose.angle);
    } else if (!c->mOwnBody) {
        c->mOwnBody = MakeOwnBody(rSlot.ownPose, rSlot.kinematic);
    }
    rSlot.body = AsBody(c->mOwnBody);
}

void PhysicsWorld::Impl::MakeShape(ColliderSlot& rSlot) {
    const ShapeKey& k = rSlot.key;
    Collider* c = rSlot.c;
    std::unique_ptr<b2Shape> shape;
    if (k.kind == ShapeKind::Box) {
        // Box2D pads polygons by b2_polygonRadius: shrink the core so the padded box has the size asked for.
        auto box = std::make_unique<b2PolygonShape>();
        box->SetAsBox(std::max(k.half.x - b2_polygonRadius, b2_linearSlop),
                      std::max(k.half.y - b2_polygonRadius, b2_linearSlop), k.offset, k.angle);
        shape = std::move(box);
    } else {
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = k.offset;
        circle->m_radius = k.half.x;
        shape = std::move(circle);
    }
    if (k.trigger) {
        rSlot.shape = std::move(shape);
        Place(rSlot);
        return;
    }
    b2FixtureDef def;
    def.friction = 0;  // characters slide along walls
    def.restitution = 0;
    def.density = 0;  // masses come from the Rigidbody (ApplyMass)
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    def.shape = shape.get();  // Box2D keeps a copy
    rSlot.fixture = rSlot.body->CreateFixture(&def);
    c->mFixture = rSlot.fixture;
    Place(rSlot);
}

void PhysicsWorld::Impl::DropShape(ColliderSlot& rSlot) {
    Collider* c = rSlot.c;
    if (rSlot.fixture) rSlot.body->DestroyFixture(rSlot.fixture);
    rSlot.fixture = nullptr;
    c->mFixture = nullptr;
    rSlot.shape.reset();
}

void PhysicsWorld::Impl::Place(const ColliderSlot& rSlot) {
    Footprint& f = footprints[rSlot.c->mSlot];
    ShapeOf(rSlot)->ComputeAABB(&f.box, FrameOf(rSlot), 0);
    const b2Vec2 pad(b2_linearSlop, b2_linearSlop);
    f.box.lowerBound -= pad;
    f.box.upperBound += pad;
    f.trigger = rSlot.key.trigger;
}

void PhysicsWorld::Impl::Rebind(ColliderSlot& rSlot, Rigidbody* rRigidbody) {
    Collider* c = rSlot.c;
    Rigidbody* old = c->mAttached;
    DropShape(rSlot);
    if (c->mOwnBody) world.DestroyBody(AsBody(c->mOwnBody));
    c->mOwnBody = nullptr;
    c->mAttached = rRigidbody;
    FloorPose bodyPose;
    if (rRigidbody) {
        rSlot.body = AsBody(rRigidbody->mBody);
        bodyPose = PoseOf(*rRigidbody->GetNode());
    } else {
        bodyPose = PoseOf(*c->GetNode());
        rSlot.ownPose = bodyPose;
        rSlot.stepped = false;
        rSlot.kinematic = false;
    }
    rSlot.key = ComputeKey(rSlot, bodyPose);
    rSlot.fields = FieldsOf(rSlot);
    MarkMoved(rSlot);
    rSlot.callsVersion = ~0ull;  // another carrier
    if (!rRigidbody) FitOwnBody(rSlot);
    MakeShape(rSlot);
    // Destroying a fixture resets its body's mass.
    if (old && old != rRigidbody && old->mSlot >= 0) ApplyMass(bodies[old->mSlot]);
    if (rRigidbody) ApplyMass(bodies[rRigidbody->mSlot]);
}

void PhysicsWorld::Impl::ApplyMass(const BodySlot& rSlot) {
    if (rSlot.body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = std::max(rSlot.rb->mass, 1e-3f);
    data.center.SetZero();
    data.I = rSlot.rb->fixedRotation ? 0.0f : 0.5f * data.mass;  // a disc of radius 1
    rSlot.body->SetMassData(&data);
}

void PhysicsWorld::Impl::SyncBodies() {
    for (BodySlot& s : bodies) {
        Rigidbody& rb = *s.rb;
        b2Body* b = s.body;
        bool massChanged = rb.mass != s.mass;
        if (rb.bodyType != s.type) {
            b->SetType(ToBox2D(rb.bodyType));
            const bool dynamic = rb.bodyType == BodyType::Dynamic;
            b->SetLinearVelocity(dynamic ? b2Vec2(rb.mVelocity.x, rb.mVelocity.z) : b2Vec2_zero);
            s.type = rb.bodyType;
            massChanged = true;
        }
        if (rb.fixedRotation != s.fixedRotation) {
            b->SetFixedRotation(rb.fixedRotation);
            s.fixedRotation = rb.fixedRotation;
            massChanged = true;
        }
        if (rb.drag != s.drag) {
            b->SetLinearDamping(rb.drag);
            s.drag = rb.drag;
        }
        if (massChanged) {
            s.mass = rb.mass;
            ApplyMass(s);
        }
        // Static and kinematic bodies follow their node; a dynamic one only when the game moved it.
        if (!rb.GetNode()->HasMoved()) continue;
        movedNodes.push_back(rb.GetNode());
        const FloorPose pose = PoseOf(*rb.GetNode(), s.heading);
        if (!(pose == s.pose)) {
            b->SetTransform(pose.p, pose.angle);
            s.pose = pose;
        }
    }
}

void PhysicsWorld::Impl::SyncColliders() {
    // A collider whose node has not moved and whose fields are the same has the same pose
    // and shape as at the last step: only the others are worked out again. A node set to the
    // pose it had, or moved away and back between two steps, leaves its pairs as they were,
    // unless the tree changed shape meanwhile: a new parent may make it a part of another
    // collider's object, or no longer one.
    const bool treeChanged = World::TreeVersion() != treeVersion;
    treeVersion = World::TreeVersion();
    for (ColliderSlot& s : colliders) {
        const Collider* c = s.c;
        // Most are scenery that stood still with the same fields since their first step.
        if (c->mAttached || !s.stepped || c->GetNode()->HasMoved() || !SameFields(s)) SyncCollider(s, treeChanged);
        // A body of its own that follows its node is one RestFollowers looks at.
        if (s.kinematic && s.body && !c->mAttached) followers.push_back(&s);
    }
}

void PhysicsWorld::Impl::SyncCollider(ColliderSlot& s, bool rTreeChanged) {
    Collider* c = s.c;
    Node* node = c->GetNode();
    const bool nodeMoved = node->HasMoved();
    if (nodeMoved) movedNodes.push_back(node);
    const bool fieldsChanged = !SameFields(s);
    // Riding a Rigidbody, it moves with the simulation as well as with its node.
    bool placeChanged = fieldsChanged || c->mAttached || (nodeMoved && rTreeChanged);
    FloorPose bodyPose;
    if (!c->mAttached) {
        const bool wasStepped = s.stepped;
        s.stepped = true;
        if (!nodeMoved && !fieldsChanged) return;
        bodyPose = PoseOf(*node, s.heading);
        if (!(bodyPose == s.ownPose)) {
            // Placed before its first step it is still scenery; moving later makes it a moving body.
            if (wasStepped && !s.kinematic) {
                s.kinematic = true;
                if (s.body) s.body->SetType(b2_kinematicBody);
            }
            if (s.body) {
                s.body->SetTransform(bodyPose.p, bodyPose.angle);
            } else {
                s.frame.Set(bodyPose.p, bodyPose.angle);  // its tree place follows in DetectTriggers
            }
            s.ownPose = bodyPose;
            placeChanged = true;
        }
    } else {
        bodyPose = bodies[c->mAttached->mSlot].pose;
    }
    if (fieldsChanged) s.fields = FieldsOf(s);
    const ShapeKey k = ComputeKey(s, bodyPose);
    const bool shapeChanged = !k.Near(s.key);
    if (placeChanged || shapeChanged) MarkMoved(s);
    if (!shapeChanged) return;
    DropShape(s);
    s.key = k;
    if (!c->mAttached) FitOwnBody(s);  // turned trigger or solid: into or out of Box2D's world
    MakeShape(s);
    if (c->mAttached) ApplyMass(bodies[c->mAttached->mSlot]);
}

void PhysicsWorld::Impl::ClearMoves() {
    // A node carrying a body and colliders, or several colliders, is listed once for each.
    for (Node* n : movedNodes)
        if (n->HasMoved()) n->ClearMoved();
    movedNodes.clear();
}

void PhysicsWorld::Impl::RestFollowers() {
    // A body of a collider's own has no velocity: it goes where its node is put, never by the
    // step. Alone (no contact, which Box2D makes only with a dynamic body) its island would only
    // carry it nowhere, so it sleeps and makes none; Box2D wakes it the moment it starts
    // touching something, and one with a contact is kept awake, so every island with a dynamic
    // body in it is the same as with all awake.
    for (const ColliderSlot* s : followers) {
        if (!s->c->mOwnBody || s->body->GetType() != b2_kinematicBody) continue;
        const bool alone = s->body->GetContactList() == nullptr;
        if (s->body->IsAwake() == alone) s->body->SetAwake(!alone);
    }
    followers.clear();
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodySlot& s : bodies) {
        if (s.type != BodyType::Dynamic) continue;
        Node* n = s.rb->GetNode();
        const b2Vec2 bp = s.body->GetPosition();
        const Vec3 p = n->Position();
        if (bp.x != p.x || bp.y != p.z) n->SetPosition(Vec3(bp.x, p.y, bp.y));
        if (!s.fixedRotation) {
            const float turn = WrapAngle(s.body->GetAngle() - s.pose.angle);
            if (turn != 0) n->SetRotation(glm::angleAxis(-turn, Vec3(0, 1, 0)) * n->Rotation());
        }
        s.pose = PoseOf(*n, s.heading);
    }
}

void PhysicsWorld::Impl::Clear() {
    for (ColliderSlot& s : colliders) {
        s.c->mFixture = nullptr;
        s.c->mOwnBody = nullptr;
        s.c->mAttached = nullptr;
        s.c->mSlot = -1;
    }
    for (BodySlot& s : bodies) {
        const b2Vec2 v = s.body->GetLinearVelocity();
        if (s.type == BodyType::Dynamic) s.rb->mVelocity = Vec3(v.x, 0, v.y);
        s.rb->mBody = nullptr;
        s.rb->mSlot = -1;
    }
    colliders.clear();
    movedList.clear();
    movedNodes.clear();
    followers.clear();
    footprints.clear();
    grid.dirty = true;
    bodies.clear();
    pairs.clear();
    while (b2Body* b = world.GetBodyList()) world.DestroyBody(b);
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld() : mImpl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float rDeltaTime) {
    Simulate(rDeltaTime);
    DispatchTriggers();
}

void PhysicsWorld::Simulate(float rDeltaTime) {
    Impl& m = *mImpl;
    assert(!m.stepping && "PhysicsWorld::Step is not reentrant: a trigger callback asked for another step");
    m.stepping = true;
    m.SyncBodies();
    m.SyncColliders();
    m.ClearMoves();
    m.RestFollowers();
    m.world.Step(rDeltaTime, kVelocityIterations, kPositionIterations);
    m.WriteBack();
    m.DetectTriggers();
}

void PhysicsWorld::DispatchTriggers() {
    Impl& m = *mImpl;
    assert(m.stepping && "PhysicsWorld::DispatchTriggers: no step was simulated");
    m.DispatchTriggers();
    m.stepping = false;
}

void PhysicsWorld::Clear() {
    mImpl->Clear();
}
size_t PhysicsWorld::ColliderCount() const {
    return mImpl->colliders.size();
}
size_t PhysicsWorld::BodyCount() const {
    return mImpl->bodies.size();
}

void PhysicsWorld::Add(Rigidbody* rBody) {
    Impl& m = *mImpl;
    assert(!m.world.IsLocked() && "PhysicsWorld::Add: called from inside Box2D's step");
    if (rBody->mSlot >= 0) return;
    Node* node = rBody->GetNode();
    const FloorPose pose = Impl::PoseOf(*node);
    b2BodyDef def;
    def.type = ToBox2D(rBody->bodyType);
    def.position = pose.p;
    def.angle = pose.angle;
    def.fixedRotation = rBody->fixedRotation;
    def.linearDamping = rBody->drag;
    def.allowSleep = false;
    if (rBody->bodyType == BodyType::Dynamic)
        def.linearVelocity = b2Vec2(rBody->mVelocity.x, rBody->mVelocity.z);
    b2Body* body = m.world.CreateBody(&def);
    rBody->mBody = body;
    rBody->mSlot = static_cast<int>(m.bodies.size());
    m.bodies.push_back({rBody, body, pose, rBody->bodyType, rBody->fixedRotation, rBody->mass, rBody->drag, {}});
    m.ApplyMass(m.bodies.back());
    // Colliders below it that had a body of their own (or an outer Rigidbody's) now ride on it.
    for (Impl::ColliderSlot& s : m.colliders) {
        if (!s.c->GetNode()->IsChildOf(node)) continue;
        Rigidbody* nearest = s.c->NearestRigidbody();
        if (nearest != s.c->mAttached) m.Rebind(s, nearest);
    }
}

void PhysicsWorld::Remove(Rigidbody* rBody) {
    Impl& m = *mImpl;
    assert(!m.world.IsLocked() && "PhysicsWorld::Remove: called from inside Box2D's step");
    if (rBody->mSlot < 0) return;
    b2Body* body = AsBody(rBody->mBody);
    if (body->GetType() == b2_dynamicBody) {
        const b2Vec2 v = body->GetLinearVelocity();
        rBody->mVelocity = Vec3(v.x, 0, v.y);
    }
    rBody->mBody = nullptr;  // NearestRigidbody passes over it now
    for (Impl::ColliderSlot& s : m.colliders)
        if (s.c->mAttached == rBody) m.Rebind(s, s.c->NearestRigidbody());
    m.world.DestroyBody(body);
    const int slot = rBody->mSlot;
    if (slot != static_cast<int>(m.bodies.size()) - 1) {
        m.bodies[slot] = m.bodies.back();
        m.bodies[slot].rb->mSlot = slot;
    }
    m.bodies.pop_back();
    rBody->mSlot = -1;
}

void PhysicsWorld::Add(Collider* rCollider) {
    Impl& m = *mImpl;
    assert(!m.world.IsLocked() && "PhysicsWorld::Add: called from inside Box2D's step");
    if (rCollider->mSlot >= 0) return;
    Impl::ColliderSlot s;
    s.c = rCollider;
    if (dynamic_cast<BoxCollider*>(rCollider)) {
        s.kind = ShapeKind::Box;
    } else if (dynamic_cast<SphereCollider*>(rCollider)) {
        s.kind = ShapeKind::Sphere;
    } else if (dynamic_cast<CapsuleCollider*>(rCollider)) {
        s.kind = ShapeKind::Capsule;
    } else {
        return;  // a bare Collider has no shape
    }
    rCollider->mId = ++m.nextId;
    rCollider->mSlot = static_cast<int>(m.colliders.size());
    m.colliders.push_back(std::move(s));
    m.footprints.emplace_back();
    m.grid.dirty = true;  // the grid holds slots
    m.Rebind(m.colliders.back(), rCollider->NearestRigidbody());
}

void PhysicsWorld::Remove(Collider* rCollider) {
    Impl& m = *mImpl;
    assert(!m.world.IsLocked() && "PhysicsWorld::Remove: called from inside Box2D's step");
    if (rCollider->mSlot < 0 || rCollider->mLeaving) return;
    rCollider->mLeaving = true;  // queries and detection pass over it while its exits run
    m.EndPairsOf(rCollider);
    // The exits may have added or removed others: find the slot again.
    const int slot = rCollider->mSlot;
    Impl::ColliderSlot& s = m.colliders[slot];
    m.DropShape(s);
    if (rCollider->mOwnBody) {
        m.world.DestroyBody(AsBody(rCollider->mOwnBody));
    } else if (Rigidbody* rb = rCollider->mAttached) {
        m.ApplyMass(m.bodies[rb->mSlot]);
    }
    rCollider->mOwnBody = nullptr;
    rCollider->mAttached = nullptr;
    if (s.moved) std::erase(m.movedList, rCollider);
    if (slot != static_cast<int>(m.colliders.size()) - 1) {
        m.colliders[slot] = std::move(m.colliders.back());
        m.footprints[slot] = m.footprints.back();
        m.colliders[slot].c->mSlot = slot;
    }
    m.colliders.pop_back();
    m.footprints.pop_back();
    m.grid.dirty = true;
    rCollider->mSlot = -1;
    rCollider->mLeaving = false;
}

}  // namespace engine
