// Overlap queries: the query shape becomes a Box2D distance proxy (a box, a point or a segment
// with a radius), the colliders' footprints give the candidates, and GJK decides, as
// b2TestOverlap does.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"

namespace engine {

// Finds the colliders a floor shape touches, with the cheap rejections first: bounding box,
// removal flag and layer, then the exact distance. The public queries flatten their shape to x and
// z and hand it over as one, two or four points with a radius. The overloads returning a vector
// wrap those that fill a buffer.
void PhysicsWorld::Impl::Query(const b2DistanceProxy& rProxy, unsigned rMask,
                               std::vector<Collider*>& rOut) const {
    rOut.clear();
    b2AABB box;
    // Seeded from the first vertex, so the proxy must hold at least one.
    box.lowerBound = box.upperBound = rProxy.m_vertices[0];
    for (int i = 1; i < rProxy.m_count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, rProxy.m_vertices[i]);
        box.upperBound = b2Max(box.upperBound, rProxy.m_vertices[i]);
    }
    // The vertices are only the shape's core: a point at (2, 3) with radius 0.5 needs the box
    // (1.5, 2.5) to (2.5, 3.5).
    const b2Vec2 pad(rProxy.m_radius, rProxy.m_radius);
    box.lowerBound -= pad;
    box.upperBound += pad;
    for (size_t i = 0; i < footprints.size(); ++i) {
        if (!footprints[i].Overlaps(box)) continue;
        // Footprints and colliders share their index.
        const ColliderSlot& s = colliders[i];
        Collider* c = s.c;
        if (c->mLeaving) continue;
        const int layer = c->GetNode()->Layer();
        // The range is tested first because shifting by a negative count or by 32 and more is
        // undefined; layer 3 tests bit 8 of the mask.
        if (layer < 0 || layer > 31 || (rMask & (1u << layer)) == 0) continue;
        b2DistanceInput in;
        in.proxyA = rProxy;
        in.proxyB.Set(ShapeOf(s), 0);
        // The query's points are already in world floor coordinates; only the collider's shape
        // needs its frame.
        in.transformA.SetIdentity();
        in.transformB = FrameOf(s);
        // Both radii come off the core distance, down to 0: circles of 0.5 and 0.3 with centres
        // 0.7 apart give 0, a hit; 1.0 apart gives 0.2, a miss.
        in.useRadii = true;
        b2SimplexCache cache;
        // An empty cache makes GJK start afresh instead of reading unset indices.
        cache.count = 0;
        b2DistanceOutput result;
        b2Distance(&result, &cache, &in);
        if (result.distance < 10.0f * b2_epsilon) rOut.push_back(c);
    }
    // Slots are reused as colliders come and go: registration order is the order of numbers.
    std::sort(rOut.begin(), rOut.end(), [](const Collider* x, const Collider* y) { return x->mId < y->mId; });
}

void PhysicsWorld::OverlapBox(Vec3 rCenter, Vec3 rHalfExtents, Quat rRotation, unsigned rMask,
                              std::vector<Collider*>& rOut) const {
    const b2Rot rot(FloorAngle(rRotation));
    const b2Vec2 c(rCenter.x, rCenter.z);
    const float hx = std::abs(rHalfExtents.x), hz = std::abs(rHalfExtents.z);
    const b2Vec2 corners[4] = {c + b2Mul(rot, b2Vec2(-hx, -hz)), c + b2Mul(rot, b2Vec2(hx, -hz)),
                               c + b2Mul(rot, b2Vec2(hx, hz)), c + b2Mul(rot, b2Vec2(-hx, hz))};
    b2DistanceProxy proxy;
    // The proxy keeps a pointer to the corners, not a copy, so the array must live until Query
    // returns.
    proxy.Set(corners, 4, 0.0f);
    mImpl->Query(proxy, rMask, rOut);
}

void PhysicsWorld::OverlapCapsule(Vec3 rPoint0, Vec3 rPoint1, float rRadius, unsigned rMask,
                                  std::vector<Collider*>& rOut) const {
    const b2Vec2 ends[2] = {b2Vec2(rPoint0.x, rPoint0.z), b2Vec2(rPoint1.x, rPoint1.z)};
    // Ends at (1, 0, 2) and (1, 2, 2) fall on the same floor point, so one vertex is passed and
    // the capsule becomes a circle.
    const bool upright = b2DistanceSquared(ends[0], ends[1]) < b2_epsilon * b2_epsilon;
    b2DistanceProxy proxy;
    proxy.Set(ends, upright ? 1 : 2, std::abs(rRadius));
    mImpl->Query(proxy, rMask, rOut);
}

void PhysicsWorld::OverlapSphere(Vec3 rCenter, float rRadius, unsigned rMask,
                                 std::vector<Collider*>& rOut) const {
    const b2Vec2 point(rCenter.x, rCenter.z);
    b2DistanceProxy proxy;
    proxy.Set(&point, 1, std::abs(rRadius));
    mImpl->Query(proxy, rMask, rOut);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 rCenter, Vec3 rHalfExtents, Quat rRotation,
                                                unsigned rMask) const {
    std::vector<Collider*> out;
    OverlapBox(rCenter, rHalfExtents, rRotation, rMask, out);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vec3 rPoint0, Vec3 rPoint1, float rRadius,
                                                    unsigned rMask) const {
    std::vector<Collider*> out;
    OverlapCapsule(rPoint0, rPoint1, rRadius, rMask, out);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 rCenter, float rRadius, unsigned rMask) const {
    std::vector<Collider*> out;
    OverlapSphere(rCenter, rRadius, rMask, out);
    return out;
}

}  // namespace engine
