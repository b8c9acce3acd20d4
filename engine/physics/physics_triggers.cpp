// Trigger pairs. Every step, each collider that moved (its place, shape, body or ancestry may
// have changed since the last step; they are listed as they are marked) looks for the
// footprints overlapping its own (a solid only among the triggers' ones) in the grid of the
// colliders that stood still and in the grid of the others, and tests those pairs exactly. A
// pair of two colliders that both stayed put overlaps as it did: it is kept as it is.
// The pairs found are merged with last step's (both sorted by key, so the order of the
// callbacks does not depend on addresses): new ones enter, kept ones stay, missing ones exit.
// Callbacks run after Box2D's step, exits first, then enters, then stays. A callback may
// disable or destroy anything: a collider that leaves ends its pairs at once (EndPairsOf),
// and every event looks its pair up again before it is delivered.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Where a circle takes part, its centre's distance to the other shape's core tells at once
// whether the two overlap, except within kSure of touching: those few pairs are left to
// b2TestOverlap's general search (several times dearer), so the answer is always its own.
constexpr float kSure = 1e-3f;  // metres: far above the rounding of either way of measuring

/// The distance from rPoint (in the polygon's frame) to the polygon's core, 0 inside.
float CoreDistance(const b2PolygonShape& rPolygon, b2Vec2 rPoint) {
    // The nearest feature of a convex polygon to a point outside it is the edge it stands
    // farthest in front of, or one of that edge's ends.
    int edge = 0;
    float separation = -b2_maxFloat;
    for (int i = 0; i < rPolygon.m_count; ++i) {
        const float s = b2Dot(rPolygon.m_normals[i], rPoint - rPolygon.m_vertices[i]);
        if (s > separation) {
            separation = s;
            edge = i;
        }
    }
    if (separation <= 0) return 0;
    const b2Vec2 v1 = rPolygon.m_vertices[edge];
    const b2Vec2 v2 = rPolygon.m_vertices[edge + 1 < rPolygon.m_count ? edge + 1 : 0];
    if (b2Dot(rPoint - v1, v2 - v1) <= 0) return b2Distance(rPoint, v1);
    if (b2Dot(rPoint - v2, v1 - v2) <= 0) return b2Distance(rPoint, v2);
    return separation;
}

/// b2TestOverlap(rA, 0, rB, 0, rFrameA, rFrameB), answered directly where it is clear.
bool Overlapping(const b2Shape* rA, const b2Transform& rFrameA, const b2Shape* rB, const b2Transform& rFrameB) {
    const bool aCircle = rA->GetType() == b2Shape::e_circle;
    if (aCircle || rB->GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(aCircle ? *rA : *rB);
        const b2Shape& other = aCircle ? *rB : *rA;
        const b2Transform& otherFrame = aCircle ? rFrameB : rFrameA;
        const b2Vec2 centre = b2Mul(aCircle ? rFrameA : rFrameB, circle.m_p);
        float distance = -1;
        if (other.GetType() == b2Shape::e_circle) {
            distance = b2Distance(centre, b2Mul(otherFrame, static_cast<const b2CircleShape&>(other).m_p));
        } else if (other.GetType() == b2Shape::e_polygon) {
            distance = CoreDistance(static_cast<const b2PolygonShape&>(other), b2MulT(otherFrame, centre));
        }
        if (distance >= 0) {
            const float reach = circle.m_radius + other.m_radius;
            if (distance < reach - kSure) return true;
            if (distance > reach + kSure) return false;
        }
    }
    return b2TestOverlap(rA, 0, rB, 0, rFrameA, rFrameB);
}

/// True while a node or one of its ancestors waits for destruction.
bool Doomed(const Node* n) {
    for (; n; n = n->Parent())
        if (n->IsDestroyPending()) return true;
    return false;
}

}  // namespace

void PhysicsWorld::Impl::MarkMoved(ColliderSlot& rSlot) {
    if (rSlot.moved) return;
    rSlot.moved = true;
    movedList.push_back(rSlot.c);
}

bool PhysicsWorld::Impl::Settled(const ColliderSlot& rSlot) const {
    return !rSlot.moved && detection - rSlot.movedAt >= TriggerGrids::kSettled;
}

void PhysicsWorld::Impl::DetectTriggers() {
    ++detection;
    for (Collider* c : movedList) {
        ColliderSlot& s = colliders[c->mSlot];
        Place(s);
        s.movedAt = detection;
        if (s.inGrid) grid.dirty = true;
    }
    // A few settled colliders may wait among the others: the still grid is built again only
    // when it would save more than it costs.
    if (!grid.dirty) {
        size_t settled = 0;
        for (uint32_t j : grid.others) settled += Settled(colliders[j]);
        grid.dirty = settled > 16 + grid.others.size() / 4;
    }
    if (grid.dirty) BuildGrid();
    grid.moving.Build(grid.others, footprints, TriggerGrids::kCell, TriggerGrids::kMaxMovingCells);
    // Every pair found has a moved side: the pairs of two colliders that both stayed put are
    // not looked for, they stay as they were.
    probed.clear();
    for (Collider* c : movedList) ProbeNeighbours(static_cast<size_t>(c->mSlot));
    probing = nullptr;
    std::sort(probed.begin(), probed.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // Merge with the pairs of the last step, both by key: a pair with a moved side that was not
    // found again exits (it is kept until its exit is delivered), one found that was not there
    // enters, the others stay. Each kind's events come out by key.
    for (std::vector<Event>& list : events) list.clear();
    entered.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < probed.size()) {
        const Pair* stays = nullptr;
        if (j == probed.size() || (i < pairs.size() && pairs[i].key < probed[j].key)) {
            const Pair& p = pairs[i++];
            if (colliders[p.a->mSlot].moved || colliders[p.b->mSlot].moved) {
                events[static_cast<int>(TriggerKind::Exit)].push_back({p.key});
            } else {
                stays = &p;
            }
        } else if (i == pairs.size() || probed[j].key < pairs[i].key) {
            events[static_cast<int>(TriggerKind::Enter)].push_back({probed[j].key});
            entered.push_back(probed[j++]);
        } else {
            stays = &pairs[i++];
            ++j;
        }
        if (stays) {
            // Most pairs stay, step after step, and most stays nobody has code for.
            const uint8_t calls = CallsOf(colliders[stays->a->mSlot]) | CallsOf(colliders[stays->b->mSlot]);
            events[static_cast<int>(TriggerKind::Stay)].push_back({stays->key, (calls & Component::kTriggerStay) != 0});
        }
    }
    if (!entered.empty()) {
        nextPairs.clear();
        std::merge(pairs.begin(), pairs.end(), entered.begin(), entered.end(), std::back_inserter(nextPairs),
                   [](const Pair& x, const Pair& y) { return x.key < y.key; });
        pairs.swap(nextPairs);
    }
    for (Collider* c : movedList) colliders[c->mSlot].moved = false;
    movedList.clear();
    eventsVersion = World::TreeVersion();
}

void PhysicsWorld::Impl::CellGrid::Build(const std::vector<uint32_t>& rSlots, const std::vector<Footprint>& rFootprints,
                                         float rMinCell, int rMaxCells) {
    width = height = 0;
    items.clear();
    start.assign(1, 0);
    if (rSlots.empty()) return;
    b2AABB bounds = rFootprints[rSlots.front()].box;
    for (uint32_t j : rSlots) bounds.Combine(rFootprints[j].box);
    const b2Vec2 extent = bounds.upperBound - bounds.lowerBound;
    cell = std::max({rMinCell, extent.x / static_cast<float>(rMaxCells), extent.y / static_cast<float>(rMaxCells)});
    origin = bounds.lowerBound;
    width = static_cast<int>(extent.x / cell) + 1;
    height = static_cast<int>(extent.y / cell) + 1;
    // Counted first, then filled: the cells' items lie in one list, in the order of rSlots.
    start.assign(static_cast<size_t>(width * height) + 1, 0);
    spans.clear();
    for (uint32_t j : rSlots) {
        const Cells& r = spans.emplace_back(CellsOf(rFootprints[j].box));
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) ++start[static_cast<size_t>(y * width + x) + 1];
    }
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    items.resize(start.back());
    fill.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < rSlots.size(); ++i) {
        const Cells& r = spans[i];
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) items[fill[static_cast<size_t>(y * width + x)]++] = rSlots[i];
    }
}

void PhysicsWorld::Impl::BuildGrid() {
    TriggerGrids& g = grid;
    g.dirty = false;
    g.settled.clear();
    g.others.clear();
    g.seen.assign(colliders.size(), g.probe);
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& s = colliders[i];
        s.inGrid = Settled(s);
        (s.inGrid ? g.settled : g.others).push_back(static_cast<uint32_t>(i));
    }
    g.still.Build(g.settled, footprints, TriggerGrids::kCell, TriggerGrids::kMaxStillCells);
}

void PhysicsWorld::Impl::ProbeNeighbours(size_t rSelf) {
    probing = &colliders[rSelf];
    const Footprint self = footprints[rSelf];
    TriggerGrids& g = grid;
    // A collider spanning several cells is in each of them: it is looked at once.
    if (++g.probe == 0) {  // the count came round: no old mark may pass for this probe's
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.probe = 1;
    }
    const uint32_t probe = g.probe;
    g.seen[rSelf] = probe;  // it is in the cells it covers itself
    auto lookIn = [&](const CellGrid& rCells) {
        if (rCells.width == 0) return;
        const CellGrid::Cells r = rCells.CellsOf(self.box);
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                const size_t c = static_cast<size_t>(y * rCells.width + x);
                for (uint32_t k = rCells.start[c]; k < rCells.start[c + 1]; ++k) {
                    const uint32_t j = rCells.items[k];
                    if (g.seen[j] == probe) continue;
                    g.seen[j] = probe;
                    const Footprint& other = footprints[j];
                    if ((self.trigger || other.trigger) && self.Overlaps(other.box)) Probe(colliders[j]);
                }
            }
        }
    };
    lookIn(g.still);
    lookIn(g.moving);
}

void PhysicsWorld::Impl::Probe(const ColliderSlot& o) {
    const ColliderSlot& t = *probing;
    Collider* self = t.c;
    Collider* other = o.c;
    if (other == self || other->mLeaving) return;
    if (!t.key.trigger && !o.key.trigger) return;  // solids touching are Box2D's business
    // Both sides look when both moved: the pair belongs to the lower number's look.
    if (o.moved && other->mId < self->mId) return;
    const bool selfStatic = IsStatic(t);
    const bool otherStatic = IsStatic(o);
    if (selfStatic && otherStatic) return;  // scenery never meets scenery
    if (CarrierOf(t) == CarrierOf(o)) return;  // parts of one Rigidbody
    if (!self->mAttached && !other->mAttached &&
        (self->GetNode()->IsChildOf(other->GetNode()) || other->GetNode()->IsChildOf(self->GetNode())))
        return;  // parts of one object moved by its transform
    // The exact test always from the same side of a pair (the moving one; of two, the lower
    // number), so that a pair just touching is judged alike whichever side looked.
    const bool selfFirst = otherStatic || (!selfStatic && self->mId < other->mId);
    const ColliderSlot& first = selfFirst ? t : o;
    const ColliderSlot& second = selfFirst ? o : t;
    if (!Overlapping(ShapeOf(first), FrameOf(first), ShapeOf(second), FrameOf(second))) return;
    Pair p;
    p.a = self->mId < other->mId ? self : other;
    p.b = self->mId < other->mId ? other : self;
    p.key = PairKey(p.a->mId, p.b->mId);
    probed.push_back(p);
}

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindPair(uint64_t rKey) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), rKey,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == rKey ? &*it : nullptr;
}

void PhysicsWorld::Impl::DispatchTriggers() {
    // Callbacks never add events (another step cannot start inside one), so the lists hold still.
    for (const TriggerKind kind : {TriggerKind::Exit, TriggerKind::Enter, TriggerKind::Stay}) {
        const std::vector<Event>& list = events[static_cast<int>(kind)];
        for (size_t e = 0; e < list.size(); ++e) {
            const Event ev = list[e];
            // A stay nobody had code for passes unheard while no component came or went since.
            if (!ev.heard && World::TreeVersion() == eventsVersion) continue;
            Pair* p = FindPair(ev.key);
            if (!p) continue;  // ended inside an earlier callback, exits delivered then
            if (kind == TriggerKind::Exit) {
                const Pair ended = *p;
                pairs.erase(pairs.begin() + (p - pairs.data()));
                const Handle<Collider> a(ended.a), b(ended.b);
                if (ended.enteredA) Deliver(TriggerKind::Exit, ended.a, ended.b);
                if (ended.enteredB && a && b) Deliver(TriggerKind::Exit, ended.b, ended.a);
                continue;
            }
            Collider* a = p->a;
            Collider* b = p->b;
            if (kind == TriggerKind::Enter) p->enteredA = true;
            Deliver(kind, a, b);
            p = FindPair(ev.key);  // the callbacks may have ended it (and moved the list)
            if (!p) continue;
            if (kind == TriggerKind::Enter) p->enteredB = true;
            Deliver(kind, b, a);
        }
    }
}

void PhysicsWorld::Impl::EndPairsOf(Collider* rCollider) {
    struct Ended {
        Handle<Collider> a, b;
        bool toA, toB;
    };
    std::vector<Ended> ended;  // empty (no allocation) for a collider touching nothing
    for (const Pair& p : pairs)
        if (p.a == rCollider || p.b == rCollider) ended.push_back({p.a, p.b, p.enteredA, p.enteredB});
    if (ended.empty()) return;
    std::erase_if(pairs, [&](const Pair& p) { return p.a == rCollider || p.b == rCollider; });
    for (const Ended& x : ended) {
        if (x.toA && x.a && x.b) Deliver(TriggerKind::Exit, x.a, x.b);
        if (x.toB && x.a && x.b) Deliver(TriggerKind::Exit, x.b, x.a);
    }
}

uint8_t PhysicsWorld::Impl::FindCalls(ColliderSlot& rSlot) {
    // Components come and go, and change node, only with a change of the tree's shape.
    rSlot.calls = 0;
    Node* own = rSlot.c->GetNode();
    Node* carrier = rSlot.c->mAttached ? rSlot.c->mAttached->GetNode() : nullptr;
    for (Node* n : {own, carrier})
        if (n)
            for (const auto& comp : n->Components()) rSlot.calls |= comp->Triggers();
    rSlot.callsVersion = World::TreeVersion();
    return rSlot.calls;
}

void PhysicsWorld::Impl::Deliver(TriggerKind rKind, Collider* rSelf, Collider* rOther) {
    // The components of the collider's node and of its Rigidbody's node, as they are now, that
    // have code for this callback; callbacks may add, remove or destroy components, so each is
    // checked again before its call.
    const uint8_t call = rKind == TriggerKind::Enter  ? Component::kTriggerEnter
                         : rKind == TriggerKind::Stay ? Component::kTriggerStay
                                                      : Component::kTriggerExit;
    if (rSelf->mSlot >= 0 && (CallsOf(colliders[rSelf->mSlot]) & call) == 0) return;  // nobody listens
    if (deliveryDepth == recipients.size()) recipients.emplace_back();
    std::vector<Handle<Component>>& list = recipients[deliveryDepth];
    list.clear();
    Node* own = rSelf->GetNode();
    Node* carrier = rSelf->mAttached ? rSelf->mAttached->GetNode() : nullptr;
    for (Node* n : {own, carrier == own ? nullptr : carrier}) {
        if (!n || Doomed(n)) continue;
        for (const auto& comp : n->Components())
            if ((comp->Triggers() & call) && !comp->IsDestroyPending()) list.emplace_back(comp.get());
    }
    if (list.empty()) return;
    const Handle<Collider> other(rOther);
    ++deliveryDepth;
    for (const Handle<Component>& h : list) {
        Component* comp = h.Get();
        if (!other) break;
        if (!comp || comp->IsDestroyPending()) continue;
        switch (rKind) {
            case TriggerKind::Enter:
                comp->OnTriggerEnter(rOther);
                break;
            case TriggerKind::Stay:
                comp->OnTriggerStay(rOther);
                break;
            case TriggerKind::Exit:
                comp->OnTriggerExit(rOther);
                break;
        }
    }
    --deliveryDepth;
}

}  // namespace engine
