#pragma once
/// Node: a scene object and its transform in one. Owns its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/object.h"

namespace engine {

class Component;
class World;

class Node : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string rName) { mName = std::move(rName); }
    World* GetWorld() const { return mWorld; }

    // --- activity ---
    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// Activates or deactivates the node; components get OnEnable / OnDisable (and Awake the first time).
    void SetActive(bool rActive);

    /// Physics layer index (see Layers); 0 is "Default".
    int Layer() const { return mLayer; }
    void SetLayer(int rLayer) { mLayer = rLayer; }

    // --- transform (local) ---
    Vec3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 p) {
        mLocalPosition = p;
        MarkMoved();
    }
    Quat LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quat q) {
        mLocalRotation = glm::normalize(q);
        MarkMoved();
    }
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(mLocalRotation); }
    void SetLocalEulerAngles(Vec3 d) {
        mLocalRotation = EulerDegrees(d);
        MarkMoved();
    }
    Vec3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 s) {
        mLocalScale = s;
        MarkMoved();
    }

    // --- transform (world) ---
    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Vec3 Position() const;
    void SetPosition(Vec3 rWorld);
    Quat Rotation() const;
    void SetRotation(Quat rWorld);
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(Vec3 d) { SetRotation(EulerDegrees(d)); }
    Vec3 LossyScale() const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 TransformPoint(Vec3 rLocal) const;
    Vec3 InverseTransformPoint(Vec3 rWorld) const;
    /// Turns the node so that its forward points at rWorldTarget.
    void LookAt(Vec3 rWorldTarget);
    /// Whether the node may stand elsewhere than at the last ClearMoved: a transform of it or
    /// of a node above it was set (to any value), or it changed parent. New nodes have moved.
    /// One reader only (the physics, which syncs a collider only when its node moved).
    bool HasMoved() const { return mMoved; }
    void ClearMoved();

    // --- hierarchy ---
    Node* Parent() const { return mParent; }
    /// Moves the node under rParent (null: a root of its scene). Keeps the world pose when asked.
    void SetParent(Node* rParent, bool rWorldPositionStays = true);
    size_t ChildCount() const { return mChildren.size(); }
    Node* GetChild(size_t i) const { return mChildren[i].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int rIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// A descendant by relative path: "a/b/c", ".." for the parent, "." for this node. Null if absent.
    Node* Find(std::string_view rPath) const;
    /// Direct child by name, or null.
    Node* FindChild(std::string_view rName) const;
    /// Slash-separated path from the root of the hierarchy (for messages).
    std::string Path() const;
    bool IsChildOf(const Node* rAncestor) const;
    Node* Root();

    // --- components ---
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->mParent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Depth first, this node included; inactive nodes only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool rIncludeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, rIncludeInactive);
        return out;
    }
    /// The first of GetComponentsInChildren, found without collecting the rest.
    template <class T>
    T* GetComponentInChildren(bool rIncludeInactive = false) const {
        if (!rIncludeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : mChildren)
            if (T* t = ch->GetComponentInChildren<T>(rIncludeInactive)) return t;
        return nullptr;
    }
    /// Attaches a new component; it is awoken at once if the node is active in a world.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->SetPhases(T::template PhasesOf<T>());
        raw->SetTriggers(T::template TriggersOf<T>());
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> rComponent);

private:
    friend class World;
    explicit Node(World* rWorld, std::string rName) : mWorld(rWorld), mName(std::move(rName)) {}
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool rIncludeInactive) const {
        if (!rIncludeInactive && !mActiveInHierarchy) return;
        for (auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (auto& ch : mChildren) ch->CollectInChildren<T>(out, rIncludeInactive);
    }
    /// LocalToWorld, kept: brought up to date if need be, read where it lies.
    const Mat4& WorldMatrix() const;
    /// The inverse of Rotation(), kept as it is.
    const Quat& InverseRotation() const;
    /// This node's place changed (its own or its parent's): its world matrix is out of date.
    void MarkMoved();
    void RefreshActiveInHierarchy();
    std::unique_ptr<Node> DetachChild(Node* rChild);

    // The fields a move reads and writes (SetPosition, SetRotation, MarkMoved) come first,
    // together: the nodes moved every step are many and spread over memory.
    World* mWorld;
    Node* mParent = nullptr;
    Vec3 mLocalPosition{0, 0, 0};
    Quat mLocalRotation{1, 0, 0, 0};
    Vec3 mLocalScale{1, 1, 1};
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mPersistent = false;  // root marked DontDestroy
    // LocalToWorld (mWorldMatrix, at the end) is kept until this node or one above it moves.
    // A node out of date has its whole subtree out of date, so marking stops at the first node
    // already marked. mMoved (HasMoved) is set with it; a node both out of date and moved has
    // its whole subtree so, and marking stops there.
    mutable bool mWorldDirty = true;
    bool mMoved = true;
    // The world rotation, its inverse and the inverse of the world matrix (mWorldRotation,
    // mWorldRotationInverse, mWorldInverse), kept as the matrix is: out of date with it. The
    // inverses are brought up to date only after what they invert; the rotation from the
    // rotations above alone, so marking stops only where the rotation is stale too.
    mutable bool mRotationStale = true;
    mutable bool mRotationInverseStale = true;
    mutable bool mInverseStale = true;
    int mLayer = 0;
    std::vector<std::unique_ptr<Node>> mChildren;
    mutable Quat mWorldRotation{1, 0, 0, 0};
    mutable Quat mWorldRotationInverse{1, 0, 0, 0};
    std::string mName;
    std::vector<std::unique_ptr<Component>> mComponents;
    mutable Mat4 mWorldMatrix{1.0f};
    mutable Mat4 mWorldInverse{1.0f};
};

}  // namespace engine
