#pragma once
#include <cstdint>
#include <type_traits>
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

    /// The loop phases a component class has code for (its own or a base's override): the
    /// world steps a component only in those. Worked out from the class itself where it is
    /// created by type (AddComponent, the content loader); every phase otherwise.
    enum Phase : uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4, kEveryPhase = 7 };
    template <class T>
    static constexpr uint8_t PhasesOf() {
        // A class that does not override names the base's member, of the base's type; a
        // member it cannot name (overridden privately) counts as code.
        constexpr bool fixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
        constexpr bool update = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
        constexpr bool late = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
        return (fixed ? 0 : kFixedUpdatePhase) | (update ? 0 : kUpdatePhase) | (late ? 0 : kLateUpdatePhase);
    }
    uint8_t Phases() const { return mPhases; }
    /// Before the component is attached only.
    void SetPhases(uint8_t rPhases) { mPhases = rPhases; }

    /// The trigger callbacks a component class has code for, worked out as the phases are: the
    /// physics calls a component only for those (every one where the class is not known).
    enum TriggerCall : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kEveryTrigger = 7 };
    template <class T>
    static constexpr uint8_t TriggersOf() {
        using Callback = void (Component::*)(Collider*);
        constexpr bool enter = requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Callback>; };
        constexpr bool stay = requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Callback>; };
        constexpr bool exit = requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Callback>; };
        return (enter ? 0 : kTriggerEnter) | (stay ? 0 : kTriggerStay) | (exit ? 0 : kTriggerExit);
    }
    uint8_t Triggers() const { return mTriggers; }
    /// Before the component is attached only.
    void SetTriggers(uint8_t rTriggers) { mTriggers = rTriggers; }

private:
    friend class Node;
    friend class World;
    friend class TypeRegistry;
    uint8_t mPhases = kEveryPhase;
    uint8_t mTriggers = kEveryTrigger;
    uint64_t mSerial = 0;  // order of listing in the world (update order)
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
