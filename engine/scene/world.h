#pragma once
/// World: the live scene. Owns the root nodes (those of the loaded scene and those kept
/// alive across loads), lists the components for the loop, runs their lifecycle and
/// flushes destruction at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Counts changes to the shape of every world's trees: nodes made, destroyed (or marked
    /// for it), moved to another parent or place among their siblings, (de)activated, and
    /// components added, enabled, disabled or destroyed. What is kept from a walk of a tree
    /// (the UI's raycast targets) is good while this stays the same. Never goes back, and a
    /// new world counts too, so no two states of any world share a number.
    static unsigned long long TreeVersion() { return sTreeVersion; }
    static void TouchTree() { ++sTreeVersion; }

    /// A new active node; a root of the scene when rParent is null. Within a BuildScope it
    /// and its components stay dormant (no Awake) until the scope ends.
    Node* CreateNode(std::string rName, Node* rParent = nullptr);

    /// Marks a node (with its subtree) or a component for destruction at the end of the frame.
    void Destroy(Object* rObject);
    /// Destroys at once. Never call it from inside a lifecycle callback of the same subtree.
    void DestroyImmediate(Object* rObject);
    /// Keeps the root of rNode alive across scene loads.
    void MarkDontDestroy(Node* rNode);
    /// Destroys every root not kept alive (a scene unload), at once.
    void UnloadScene();

    /// While one exists, new nodes and components are not awoken; at its end every node built
    /// inside it gets Awake + OnEnable (all Awakes of the build before any Start).
    class BuildScope {
    public:
        explicit BuildScope(World& rWorld);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& mWorld;
    };

    // --- lookups ---
    const std::vector<std::unique_ptr<Node>>& Roots() const { return mRoots; }
    /// First active node with this name, depth first over the roots ("Canvas").
    Node* FindNode(std::string_view rName) const;
    /// A node by path from the roots ("Hotel/Desk0"); inactive nodes included.
    Node* FindPath(std::string_view rPath) const;
    /// Every component of a kind, in hierarchy order; active nodes only unless asked.
    /// The answer of a walk is kept until a component of that kind comes, goes, or changes place
    /// or activity (Reshaped), so asking every frame costs a copy, not a walk over the scene.
    template <class T>
    std::vector<T*> FindAll(bool rIncludeInactive = false) const {
        const Found& found = Walked<T>(rIncludeInactive);
        std::vector<T*> out;
        out.reserve(found.items.size());
        for (void* p : found.items) out.push_back(static_cast<T*>(p));
        return out;
    }
    /// The first of FindAll (kept as FindAll's answer is), without the copy.
    template <class T>
    T* FindFirst(bool rIncludeInactive = false) const {
        const Found& found = Walked<T>(rIncludeInactive);
        return found.items.empty() ? nullptr : static_cast<T*>(found.items.front());
    }

    // --- the loop's phases (called by the runner; see engine/app/loop.h) ---
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    /// Timed sequences of every component, by rDeltaTime.
    void RunSequences(float rDeltaTime);
    void RunLateUpdate();
    /// Flushes pending destruction (repeatedly, if callbacks destroy more).
    void EndOfFrame();
    /// Components listed for the loop (destroyed ones leave a gap until the frame ends).
    size_t ComponentCount() const { return mComponents.size(); }

    // --- used by Node, Component and the content loader ---
    void OnComponentAttached(Component* rComponent);
    void OnActivityChanged(Node* rNode);
    void OnComponentEnabledChanged(Component* rComponent);
    /// A component started its first sequence: it is ticked from now on.
    void OnSequencesMade(Component* rComponent);
    bool IsBuilding() const { return mBuildDepth > 0; }
    /// The components of rNode (of its whole subtree when asked) came, went, or changed their
    /// place in the tree or their activity: forgets the FindAll answers of their kinds (and
    /// counts a change of the tree's shape, TouchTree).
    void Reshaped(const Node* rNode, bool rSubtree);
    /// rComponent came or went: forgets the FindAll answers of its kind.
    void Reshaped(const Component* rComponent);
    /// Removes, unawoken, every node built in the current build (a load that failed).
    void DiscardBuild();
    std::unique_ptr<Node>& AdoptRoot(std::unique_ptr<Node> rNode);
    std::unique_ptr<Node> DetachRoot(Node* rNode);

private:
    static inline unsigned long long sTreeVersion = 0;
    void Awaken(Node* rNode);
    void EnableTree(Node* rNode);
    void DisableTree(Node* rNode);
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyNodeNow(Node* rNode);
    void DestroyComponentNow(Component* rComponent);
    void TeardownTree(Node* rNode);
    /// Takes a component out of the world and off the lists.
    void Unlist(Component* c);
    /// Clears rComponent's places in the lists.
    void Delist(Component* rComponent);
    /// Clears from every list the components taken out of the world (TeardownTree).
    void SweepUnlisted();
    /// Up to this many components of a torn-down tree are looked for in the lists one by one.
    static constexpr size_t kComponentsForgottenOneByOne = 8;
    /// Lists a component for the loop: with every component and in the phases it has code for.
    void List(Component* c);
    template <class F>
    static void ForEachLive(const std::vector<Component*>& rList, F&& f);

    /// FindAll's answer for one component type while it holds.
    struct Found {
        const std::type_info* type = nullptr;
        bool includeInactive = false;
        bool valid = false;
        bool (*is)(const Component*) = nullptr;  // whether a component is of the kind
        std::vector<void*> items;                // the T* of the walk
    };
    Found& FoundFor(const std::type_info& rType, bool rIncludeInactive) const;
    /// FindAll's answer for T, walked afresh if it was forgotten.
    template <class T>
    const Found& Walked(bool rIncludeInactive) const {
        Found& found = FoundFor(typeid(T), rIncludeInactive);
        if (!found.valid) {
            std::vector<T*> walked;
            for (auto& r : mRoots) r->template CollectInChildren<T>(walked, rIncludeInactive);
            found.items.assign(walked.begin(), walked.end());
            found.is = [](const Component* c) { return ComponentCast<const T>(c) != nullptr; };
            found.valid = true;
            ++mValidFound;
        }
        return found;
    }
    /// Forgets the valid answers rComponent is of the kind of; false once none is left valid.
    bool Forget(const Component* rComponent) const;

    std::vector<std::unique_ptr<Node>> mRoots;
    mutable std::vector<Found> mFound;
    mutable size_t mValidFound = 0;  // answers in mFound still valid
    std::vector<Component*> mComponents;  // update order = creation order; null = removed
    // The same, only those with code for a phase (FixedUpdate, Update, LateUpdate), and those
    // with sequences: a frame does not visit the many that have nothing to do.
    std::vector<Component*> mPhaseLists[3];
    std::vector<Component*> mSequenced;
    uint64_t mNextSerial = 0;
    std::vector<Component*> mPendingStart;
    /// Some component left the lists above (its place is null) since the last tidy.
    bool mUnlisted = false;
    std::vector<Handle<Object>> mPendingDestroy;
    std::vector<Component*> mTornDown;  // taken out of the world by TeardownTree, not yet off the lists
    std::vector<Node*> mBuilt;  // roots of subtrees created inside the current build
    int mBuildDepth = 0;
    bool mTearingDown = false;
};

}  // namespace engine
