#pragma once
/// Component: behaviour attached to a node. The world calls the lifecycle in this order:
/// Awake (once, when its node is first active) → OnEnable → Start (once, before its first
/// update) → FixedUpdate / Update / LateUpdate while active and enabled → OnDisable → OnDestroy.
#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;
class SequenceSet;
class Sequence;
struct TypeInfo;

class Component : public Object {
public:
    Component();
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Trigger callbacks: rOther is the collider of the other node.
    virtual void OnTriggerEnter(Collider* rOther) {}
    virtual void OnTriggerStay(Collider* rOther) {}
    virtual void OnTriggerExit(Collider* rOther) {}

    Node* GetNode() const { return mNode; }
    World* GetWorld() const { return mNode->GetWorld(); }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool rEnabled);
    /// Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const { return mEnabled && mNode->ActiveInHierarchy(); }
    bool HasStarted() const { return mStarted; }
    /// The registered type (null for components created outside the registry).
    const TypeInfo* Type() const { return mType; }

    template <class T>
    T* GetComponent() const { return mNode->GetComponent<T>(); }
    template <class T>
    T* GetComponentInParent() const { return mNode->GetComponentInParent<T>(); }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool rIncludeInactive = false) const {
        return mNode->GetComponentsInChildren<T>(rIncludeInactive);
    }

    /// Starts a timed sequence (a coroutine) owned by this component; it ends with its owner.
    void StartSequence(Sequence rSequence);
    /// Ends every sequence of this component without running the rest.
    void StopAllSequences();
    SequenceSet* Sequences() const { return mSequences.get(); }

private:
    friend class Node;
    friend class World;
    friend class TypeRegistry;
    Node* mNode = nullptr;
    const TypeInfo* mType = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool mInWorld = false;       // listed for updates
    std::unique_ptr<SequenceSet> mSequences;
};

}  // namespace engine
