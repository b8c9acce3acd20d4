/*
 * Keeps a tree of nodes that own their children and components, and works out world poses lazily
 * from local ones. A setter writes the local value and MarkMoved flags the subtree; the matrix,
 * rotation and inverse getters recompute on the next read, bringing the parents up to date first.
 * Those const getters write the caches, so a read can change the node too. Changes of parentage
 * and activity are reported to the world, which holds the nodes without a parent.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {

Node::~Node() {
    // Children and components go first, while this node is still whole.
    mChildren.clear();
    mComponents.clear();
}

void Node::SetActive(bool rActive) {
    if (mActiveSelf == rActive) return;
    mActiveSelf = rActive;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    const bool now = mActiveSelf && (!mParent || mParent->mActiveInHierarchy);
    // Children depend on this result alone, so when it holds theirs do too and the walk ends here.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    if (mWorld) mWorld->Reshaped(this, false);  // the children see to their own
    for (auto& c : mChildren) c->RefreshActiveInHierarchy();
    // Told after the recursion, so the world hears of descendants before their ancestors.
    if (mWorld) mWorld->OnActivityChanged(this);
}

Mat4 Node::LocalMatrix() const {
    // Scale applies first, then rotation, then translation: unturned, at (5, 0, 0) with scale 2,
    // local (1, 0, 0) lands on (7, 0, 0).
    Mat4 m = glm::translate(Mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

const Mat4& Node::WorldMatrix() const {
    if (mWorldDirty) {
        mWorldMatrix = mParent ? mParent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        mWorldDirty = false;
    }
    return mWorldMatrix;
}

Mat4 Node::LocalToWorld() const { return WorldMatrix(); }

void Node::MarkMoved() {
    // A node out of date, moved and with its rotation stale has its whole subtree so (a
    // rotation is worked out only after the one above): marking stops there.
    if (mWorldDirty && mMoved && mRotationStale) return;
    mWorldDirty = true;
    mMoved = true;
    mRotationStale = true;
    // Refreshing an inverse first refreshes what it is made from, so the test above need not ask
    // about the inverses.
    mRotationInverseStale = true;
    mInverseStale = true;
    for (auto& c : mChildren) c->MarkMoved();
}

void Node::ClearMoved() {
    // Bringing the matrix up to date brings every node above up to date too, so no node
    // above is left both out of date and moved (its next move would stop there, unheard here).
    WorldMatrix();
    mMoved = false;
}

Vec3 Node::Position() const { return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition; }

void Node::SetPosition(Vec3 rWorld) {
    mLocalPosition = mParent ? mParent->InverseTransformPoint(rWorld) : rWorld;
    MarkMoved();
}

Quat Node::Rotation() const {
    if (mRotationStale) {
        // From the rotations alone: the matrix may stay out of date (MarkMoved stops only at
        // a node whose rotation is stale too).
        mWorldRotation = mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
        mRotationStale = false;
    }
    return mWorldRotation;
}

const Quat& Node::InverseRotation() const {
    if (mRotationInverseStale) {
        mWorldRotationInverse = glm::inverse(Rotation());
        mRotationInverseStale = false;
    }
    return mWorldRotationInverse;
}

void Node::SetRotation(Quat rWorld) {
    // World is parent * local, hence the parent's inverse on the left. Normalising keeps rounding
    // from building up over repeated sets.
    mLocalRotation = glm::normalize(mParent ? mParent->InverseRotation() * rWorld : rWorld);
    MarkMoved();
}

// A product axis by axis that leaves rotations out, so it is only approximate for a turned node
// under an unevenly scaled parent.
Vec3 Node::LossyScale() const { return mParent ? mParent->LossyScale() * mLocalScale : mLocalScale; }

Vec3 Node::TransformPoint(Vec3 rLocal) const { return Vec3(WorldMatrix() * Vec4(rLocal, 1.0f)); }

Vec3 Node::InverseTransformPoint(Vec3 rWorld) const {
    if (mInverseStale) {
        mWorldInverse = glm::inverse(WorldMatrix());
        mInverseStale = false;
    }
    return Vec3(mWorldInverse * Vec4(rWorld, 1.0f));
}

void Node::LookAt(Vec3 rWorldTarget) { SetRotation(LookRotation(rWorldTarget - Position())); }

void Node::SetParent(Node* rParent, bool rWorldPositionStays) {
    if (rParent == mParent) return;
    assert(!rParent || !rParent->IsChildOf(this) && "SetParent: a node cannot become a child of its own subtree");
    // Read before detaching, while the pose still goes through the old parent.
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    const Vec3 scale = LossyScale();
    std::unique_ptr<Node> self = mParent ? mParent->DetachChild(this) : mWorld->DetachRoot(this);
    mParent = rParent;
    // The cached pose came from the old parent. Without this, a node keeping its local values
    // would go on showing it.
    MarkMoved();
    if (rParent) {
        rParent->mChildren.push_back(std::move(self));
    } else {
        mWorld->AdoptRoot(std::move(self));
    }
    if (rWorldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Vec3 ps = mParent ? mParent->LossyScale() : Vec3(1);
        // Scale 6 under a parent of 2 becomes 3 locally; under a parent of 0 there is nothing to
        // divide by and 6 is kept.
        mLocalScale = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z);
        MarkMoved();
    }
    // The new parent may differ in activity; by now the node is in its list and posed.
    RefreshActiveInHierarchy();
}

// Hands ownership to the caller and leaves mParent alone: SetParent replaces it, SetSiblingIndex
// puts the node back under it.
std::unique_ptr<Node> Node::DetachChild(Node* rChild) {
    auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](auto& p) { return p.get() == rChild; });
    assert(it != mChildren.end());
    if (mWorld) mWorld->Reshaped(rChild, true);  // it goes, or comes back elsewhere
    std::unique_ptr<Node> out = std::move(*it);
    mChildren.erase(it);
    return out;
}

int Node::SiblingIndex() const {
    if (!mParent) {
        auto& roots = mWorld->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    for (size_t i = 0; i < mParent->mChildren.size(); ++i)
        if (mParent->mChildren[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int rIndex) {
    if (!mParent) return;
    auto& v = mParent->mChildren;
    auto self = mParent->DetachChild(this);
    // The size is taken without this node: of three children, index 2 or more goes last and a
    // negative one first.
    const size_t at = std::min(static_cast<size_t>(std::max(rIndex, 0)), v.size());
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

Node* Node::FindChild(std::string_view rName) const {
    for (auto& c : mChildren)
        if (c->mName == rName) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view rPath) const {
    const Node* cur = this;
    size_t start = 0;
    // "../Hand" steps to the parent, then to its child Hand. Empty parts are skipped, so "" gives
    // this node and a leading slash changes nothing; going above the root gives null.
    while (cur && start <= rPath.size()) {
        size_t end = rPath.find('/', start);
        if (end == std::string_view::npos) end = rPath.size();
        std::string_view part = rPath.substr(start, end - start);
        if (part == "..") {
            cur = cur->mParent;
        } else if (!part.empty() && part != ".") {
            cur = cur->FindChild(part);
        }
        start = end + 1;
    }
    return const_cast<Node*>(cur);
}

std::string Node::Path() const { return mParent ? mParent->Path() + "/" + mName : mName; }

bool Node::IsChildOf(const Node* rAncestor) const {
    // Starts at the node itself, so a node counts as its own child, and SetParent's assert also
    // refuses a node as its own parent.
    for (const Node* n = this; n; n = n->mParent)
        if (n == rAncestor) return true;
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->mParent) n = n->mParent;
    return n;
}

Component* Node::AttachComponent(std::unique_ptr<Component> rComponent) {
    Component* raw = rComponent.get();
    raw->mNode = this;
    mComponents.push_back(std::move(rComponent));
    // The component is already listed and knows its node, so the world can reach one from the
    // other.
    if (mWorld) mWorld->Reshaped(raw);
    if (mWorld) mWorld->OnComponentAttached(raw);
    return raw;
}

}  // namespace engine
