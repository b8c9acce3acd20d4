// The physics components: they register with the runtime's physics world while enabled.
#include <box2d/box2d.h>

#include "engine/app/runtime.h"
#include "engine/physics/physics.h"

namespace engine {

// Keeps velocities and body lookups consistent between the components and Box2D. A dynamic
// Rigidbody with a body reads its velocity live from Box2D; otherwise the value last set is
// returned. World x and z map to Box2D x and y, so heights drop out. A collider finds its
// Rigidbody by climbing the node tree until it is registered.
Vec3 Rigidbody::Velocity() const {
    const auto* body = static_cast<const b2Body*>(mBody);
    if (!body || body->GetType() != b2_dynamicBody) return mVelocity;
    const b2Vec2 v = body->GetLinearVelocity();
    return Vec3(v.x, 0, v.y);
}

void Rigidbody::SetVelocity(Vec3 rVelocity) {
    // Stored for every body type, so a velocity set before there is a body is still returned by
    // Velocity(); (3, 5, 4) is kept as (3, 0, 4).
    mVelocity = Vec3(rVelocity.x, 0, rVelocity.z);
    auto* body = static_cast<b2Body*>(mBody);
    if (body && body->GetType() == b2_dynamicBody) body->SetLinearVelocity(b2Vec2(rVelocity.x, rVelocity.z));
}

void Rigidbody::DeclareFields(FieldList<Rigidbody>& f) {
    f.Field("bodyType", &Rigidbody::bodyType)
        .Field("fixedRotation", &Rigidbody::fixedRotation)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag);
}

void Rigidbody::OnEnable() {
    Physics().Add(this);
}
void Rigidbody::OnDisable() {
    Physics().Remove(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A registered collider (slot 0 or above) answers with the Rigidbody recorded for its fixture,
    // without searching the tree.
    return mSlot >= 0 ? mAttached : NearestRigidbody();
}

Rigidbody* Collider::NearestRigidbody() const {
    // The collider's own node comes first, so the innermost Rigidbody wins; one without a body is
    // passed over and the climb goes on.
    for (const Node* n = GetNode(); n; n = n->Parent())
        for (const auto& c : n->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->mBody) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    Physics().Add(this);
}
void Collider::OnDisable() {
    Physics().Remove(this);
}

void Collider::DeclareFields(FieldList<Collider>& f) {
    f.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

void BoxCollider::DeclareFields(FieldList<BoxCollider>& f) {
    f.Inherit<Collider>().Field("size", &BoxCollider::size);
}

void SphereCollider::DeclareFields(FieldList<SphereCollider>& f) {
    f.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::DeclareFields(FieldList<CapsuleCollider>& f) {
    f.Inherit<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

PhysicsWorld& Physics() {
    return Runtime::Get().GetPhysics();
}

ENGINE_COMPONENT(Rigidbody);
ENGINE_COMPONENT(BoxCollider);
ENGINE_COMPONENT(SphereCollider);
ENGINE_COMPONENT(CapsuleCollider);

}  // namespace engine
