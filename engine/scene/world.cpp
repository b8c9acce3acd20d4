#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>

#include "engine/sequence/sequence.h"

namespace engine {

World::World() { TouchTree(); }

World::~World() {
    mTearingDown = true;
    while (!mRoots.empty()) DestroyNodeNow(mRoots.back().get());
}

Node* World::CreateNode(std::string rName, Node* rParent) {
    std::unique_ptr<Node> node(new Node(this, std::move(rName)));
    Node* raw = node.get();  // no component yet: no FindAll answer changes
    TouchTree();
    if (rParent) {
        raw->mParent = rParent;
        rParent->mChildren.push_back(std::move(node));
        raw->mActiveInHierarchy = raw->mActiveSelf && rParent->mActiveInHierarchy;
    } else {
        mRoots.push_back(std::move(node));
    }
    if (IsBuilding()) {
        // Only the top of each built subtree is remembered; its descendants follow it.
        bool underBuilt = false;
        for (Node* b : mBuilt)
            if (rParent && rParent->IsChildOf(b)) underBuilt = true;
        if (!underBuilt) mBuilt.push_back(raw);
    }
    return raw;
}

World::BuildScope::BuildScope(World& rWorld) : mWorld(rWorld) { ++mWorld.mBuildDepth; }

World::BuildScope::~BuildScope() {
    if (--mWorld.mBuildDepth > 0) return;
    std::vector<Node*> built;
    built.swap(mWorld.mBuilt);
    // Every Awake of the build first, then every OnEnable, so that Awake may rely on
    // fields and references of the whole build but no Start has run yet.
    for (Node* n : built) mWorld.Awaken(n);
    for (Node* n : built) mWorld.EnableTree(n);
}

void World::DiscardBuild() {
    std::vector<Node*> built;
    built.swap(mBuilt);
    for (auto it = built.rbegin(); it != built.rend(); ++it) DestroyNodeNow(*it);
}

void World::OnComponentAttached(Component* c) {
    if (!c->mInWorld) List(c);
    if (IsBuilding()) return;
    Node* n = c->mNode;
    if (!n->ActiveInHierarchy()) return;
    c->mAwoken = true;
    c->Awake();
    if (c->mEnabled && n->ActiveInHierarchy() && !c->IsDestroyPending()) Enable(c);
}

void World::Awaken(Node* rNode) {
    if (!rNode->ActiveInHierarchy()) return;
    for (size_t i = 0; i < rNode->mComponents.size(); ++i) {
        Component* c = rNode->mComponents[i].get();
        if (!c->mInWorld) List(c);
        if (!c->mAwoken) {
            c->mAwoken = true;
            c->Awake();
        }
    }
    for (size_t i = 0; i < rNode->mChildren.size(); ++i) Awaken(rNode->mChildren[i].get());
}

void World::EnableTree(Node* rNode) {
    if (!rNode->ActiveInHierarchy()) return;
    for (size_t i = 0; i < rNode->mComponents.size(); ++i) {
        Component* c = rNode->mComponents[i].get();
        if (c->mEnabled && c->mAwoken && !c->mEnableCalled) Enable(c);
    }
    for (size_t i = 0; i < rNode->mChildren.size(); ++i) EnableTree(rNode->mChildren[i].get());
}

void World::DisableTree(Node* rNode) {
    for (size_t i = 0; i < rNode->mComponents.size(); ++i) {
        Component* c = rNode->mComponents[i].get();
        if (c->mEnableCalled) Disable(c);
    }
    for (size_t i = 0; i < rNode->mChildren.size(); ++i) DisableTree(rNode->mChildren[i].get());
}

void World::Enable(Component* c) {
    c->mEnableCalled = true;
    if (!c->mStarted) mPendingStart.push_back(c);
    c->OnEnable();
}

void World::Disable(Component* c) {
    c->mEnableCalled = false;
    // Sequences stop with their owner's activity, as they end with the owner.
    if (c->mSequences) c->mSequences->StopAll();
    c->OnDisable();
}

void World::OnActivityChanged(Node* rNode) {
    if (IsBuilding() || mTearingDown) return;
    if (rNode->ActiveInHierarchy()) {
        Awaken(rNode);
        EnableTree(rNode);
    } else {
        DisableTree(rNode);
    }
}

void World::OnComponentEnabledChanged(Component* c) {
    if (IsBuilding() || !c->mAwoken) return;
    const bool on = c->mEnabled && c->mNode->ActiveInHierarchy();
    if (on && !c->mEnableCalled) Enable(c);
    if (!on && c->mEnableCalled) Disable(c);
}

std::unique_ptr<Node>& World::AdoptRoot(std::unique_ptr<Node> rNode) {
    rNode->mParent = nullptr;
    rNode->MarkMoved();
    Reshaped(rNode.get(), true);
    mRoots.push_back(std::move(rNode));
    return mRoots.back();
}

std::unique_ptr<Node> World::DetachRoot(Node* rNode) {
    auto it = std::find_if(mRoots.begin(), mRoots.end(), [&](auto& p) { return p.get() == rNode; });
    assert(it != mRoots.end() && "DetachRoot: not a root of this world");
    Reshaped(rNode, true);
    std::unique_ptr<Node> out = std::move(*it);
    mRoots.erase(it);
    return out;
}

World::Found& World::FoundFor(const std::type_info& rType, bool rIncludeInactive) const {
    for (Found& f : mFound)
        if (*f.type == rType && f.includeInactive == rIncludeInactive) return f;
    mFound.push_back({&rType, rIncludeInactive, false, nullptr, {}});
    return mFound.back();
}

bool World::Forget(const Component* rComponent) const {
    for (Found& f : mFound)
        if (f.valid && f.is(rComponent)) {
            f.valid = false;
            --mValidFound;
        }
    return mValidFound > 0;
}

void World::Reshaped(const Component* rComponent) {
    TouchTree();
    if (mValidFound > 0) Forget(rComponent);
}

void World::Reshaped(const Node* rNode, bool rSubtree) {
    struct Walk {
        static bool Run(const World& w, const Node* n, bool subtree) {
            for (auto& c : n->Components())
                if (!w.Forget(c.get())) return false;
            if (subtree)
                for (size_t i = 0; i < n->ChildCount(); ++i)
                    if (!Run(w, n->GetChild(i), true)) return false;
            return true;
        }
    };
    TouchTree();
    if (mValidFound > 0) Walk::Run(*this, rNode, rSubtree);
}

Node* World::FindNode(std::string_view rName) const {
    struct Walk {
        static Node* Run(Node* n, std::string_view name) {
            if (!n->ActiveInHierarchy()) return nullptr;
            if (n->Name() == name) return n;
            for (size_t i = 0; i < n->ChildCount(); ++i)
                if (Node* f = Run(n->GetChild(i), name)) return f;
            return nullptr;
        }
    };
    for (auto& r : mRoots)
        if (Node* f = Walk::Run(r.get(), rName)) return f;
    return nullptr;
}

Node* World::FindPath(std::string_view rPath) const {
    const size_t slash = rPath.find('/');
    const std::string_view head = rPath.substr(0, slash);
    for (auto& r : mRoots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* f = r->Find(rPath.substr(slash + 1))) return f;
    }
    return nullptr;
}

void World::MarkDontDestroy(Node* rNode) { rNode->Root()->mPersistent = true; }

void World::Destroy(Object* rObject) {
    if (!rObject || rObject->mDestroyPending) return;
    rObject->mDestroyPending = true;
    TouchTree();
    if (auto* n = dynamic_cast<Node*>(rObject)) {
        struct Mark {
            static void Run(Node* x) {
                x->mDestroyPending = true;
                for (auto& c : x->mComponents) c->mDestroyPending = true;
                for (auto& ch : x->mChildren) Run(ch.get());
            }
        };
        Mark::Run(n);
    }
    mPendingDestroy.emplace_back(rObject);
}

void World::DestroyImmediate(Object* rObject) {
    if (!rObject) return;
    if (auto* n = dynamic_cast<Node*>(rObject)) {
        DestroyNodeNow(n);
    } else if (auto* c = dynamic_cast<Component*>(rObject)) {
        DestroyComponentNow(c);
    }
}

void World::List(Component* c) {
    c->mInWorld = true;
    c->mSerial = mNextSerial++;
    mComponents.push_back(c);
    for (int phase = 0; phase < 3; ++phase)
        if (c->mPhases & (1u << phase)) mPhaseLists[phase].push_back(c);
    if (c->mSequences) mSequenced.push_back(c);
}

void World::OnSequencesMade(Component* c) {
    if (!c->mInWorld) return;  // listed with its sequences when it joins
    // In listing order, as every phase.
    size_t at = mSequenced.size();
    while (at > 0 && (!mSequenced[at - 1] || mSequenced[at - 1]->mSerial > c->mSerial)) --at;
    mSequenced.insert(mSequenced.begin() + static_cast<std::ptrdiff_t>(at), c);
}

void World::Unlist(Component* c) {
    if (!c->mInWorld) return;
    c->mInWorld = false;
    mUnlisted = true;
    Delist(c);
}

void World::Delist(Component* c) {
    auto forget = [c](std::vector<Component*>& rList) {
        auto it = std::find(rList.begin(), rList.end(), c);
        if (it != rList.end()) *it = nullptr;
    };
    forget(mComponents);
    for (int phase = 0; phase < 3; ++phase)
        if (c->mPhases & (1u << phase)) forget(mPhaseLists[phase]);
    forget(mSequenced);  // its sequences may be gone already
    std::replace(mPendingStart.begin(), mPendingStart.end(), c, static_cast<Component*>(nullptr));
}

void World::SweepUnlisted() {
    // Every listed component is alive: those out of the world are the torn-down tree's,
    // whose memory goes only after this.
    auto sweep = [](std::vector<Component*>& rList) {
        for (Component*& c : rList)
            if (c && !c->mInWorld) c = nullptr;
    };
    sweep(mComponents);
    for (auto& list : mPhaseLists) sweep(list);
    sweep(mSequenced);
    sweep(mPendingStart);
}

void World::TeardownTree(Node* rNode) {
    // Deepest first: a child's OnDestroy still sees its parent whole.
    for (size_t i = 0; i < rNode->mChildren.size(); ++i) TeardownTree(rNode->mChildren[i].get());
    for (size_t i = 0; i < rNode->mComponents.size(); ++i) {
        Component* c = rNode->mComponents[i].get();
        if (c->mEnableCalled) Disable(c);
        if (c->mAwoken) c->OnDestroy();
        c->mSequences.reset();
        // Out of the world now (and destroyed, so no phase calls it); off the lists once the
        // whole tree is down (DestroyNodeNow).
        c->mDestroyPending = true;
        if (c->mInWorld) {
            c->mInWorld = false;
            mUnlisted = true;
            mTornDown.push_back(c);
        }
    }
}

void World::DestroyNodeNow(Node* rNode) {
    rNode->mDestroyPending = true;
    std::erase(mBuilt, rNode);
    // (An OnDestroy that destroys another tree at once tears that one down above this one's
    // part of mTornDown, and takes it off again.)
    const size_t from = mTornDown.size();
    TeardownTree(rNode);
    // A few components are looked for in each list; a big tree's are swept off in one pass
    // over the lists (a search of every list for each made a big scene's teardown quadratic).
    if (mTornDown.size() - from <= kComponentsForgottenOneByOne) {
        for (size_t i = from; i < mTornDown.size(); ++i) Delist(mTornDown[i]);
    } else {
        SweepUnlisted();
    }
    mTornDown.resize(from);
    std::unique_ptr<Node> owned = rNode->mParent ? rNode->mParent->DetachChild(rNode) : DetachRoot(rNode);
    owned.reset();
}

void World::DestroyComponentNow(Component* c) {
    c->mDestroyPending = true;
    if (c->mEnableCalled) Disable(c);
    if (c->mAwoken) c->OnDestroy();
    c->mSequences.reset();
    Unlist(c);
    auto& v = c->mNode->mComponents;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
    Reshaped(c);  // while it is still there to be asked its kind
    if (it != v.end()) v.erase(it);
}

void World::UnloadScene() {
    std::vector<Node*> doomed;
    for (auto& r : mRoots)
        if (!r->mPersistent) doomed.push_back(r.get());
    for (Node* n : doomed) DestroyNodeNow(n);
}

void World::RunStarts() {
    // Starts may create components whose Start must also run before their first update.
    for (size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* c = mPendingStart[i];
        if (!c || c->mStarted || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        c->mStarted = true;
        c->Start();
    }
    // One that was switched off before it could start leaves the list: it comes back to it
    // when it is enabled again (Enable), so the pooled and hidden do not cost a look a phase.
    std::erase_if(mPendingStart, [](Component* c) { return !c || c->mStarted || !c->mEnableCalled; });
}

template <class F>
void World::ForEachLive(const std::vector<Component*>& rList, F&& f) {
    const size_t n = rList.size();  // components added during the phase wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = rList[i];
        if (c && c->mStarted && c->mEnableCalled && !c->IsDestroyPending()) f(c);
    }
}

void World::RunFixedUpdate() {
    RunStarts();
    ForEachLive(mPhaseLists[0], [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
    RunStarts();
    ForEachLive(mPhaseLists[1], [](Component* c) { c->Update(); });
}

void World::RunSequences(float rDeltaTime) {
    ForEachLive(mSequenced, [&](Component* c) {
        // Most listed components have no sequence running (a set is kept once made).
        if (c->mSequences && c->mSequences->Count() > 0) c->mSequences->Tick(rDeltaTime);
    });
}

void World::RunLateUpdate() {
    RunStarts();
    ForEachLive(mPhaseLists[2], [](Component* c) { c->LateUpdate(); });
}

void World::EndOfFrame() {
    while (!mPendingDestroy.empty()) {
        std::vector<Handle<Object>> batch;
        batch.swap(mPendingDestroy);
        for (auto& h : batch) {
            Object* o = h.GetObject();
            if (!o) continue;  // gone with an ancestor already
            if (auto* n = dynamic_cast<Node*>(o)) {
                DestroyNodeNow(n);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
    if (!mUnlisted) return;
    mUnlisted = false;
    std::erase(mComponents, nullptr);
    for (auto& list : mPhaseLists) std::erase(list, nullptr);
    std::erase(mSequenced, nullptr);
}

}  // namespace engine
