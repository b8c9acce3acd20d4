// Lifecycle order, deferred destruction, handles and lookups of the scene graph.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/sequence/sequence.h"
#include "test_support.h"

namespace {

// Builds small node trees, steps them with Frame(seconds) and compares what happened with an exact
// expectation. The logging components append "<node>.<call>" to the list below, so a test reads
// both which calls came and in what order. Take() hands out the list and empties it; a bare Take()
// drops the calls of the setup before the part under test. Lookups and kept poses are instead
// checked against an answer worked out again from the tree, because the engine remembers them and
// a change must make the remembered ones stale.
std::vector<std::string> gCalls;

/// Records every lifecycle call it receives as "<node>.<call>".
class Recorder : public engine::Component {
public:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override {
        Log("Update");
        // Cleared before the node is made, so one request gives one node. The new Recorder has the
        // flag at its default of false, so spawning does not go on by itself.
        if (spawnOnUpdate) {
            spawnOnUpdate = false;
            engine::Node* n = GetWorld()->CreateNode("Spawned");
            n->AddComponent<Recorder>();
        }
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    bool spawnOnUpdate = false;

    // The name given here is the key the JSON trees use: "spawnOnUpdate": true in a component's
    // object sets the member before the first frame.
    static void DeclareFields(engine::FieldList<Recorder>& f) { f.Field("spawnOnUpdate", &Recorder::spawnOnUpdate); }

private:
    // The node's name is read at the moment of the call, OnDestroy included, so a node must still
    // be whole while its components are torn down.
    void Log(const char* what) { gCalls.push_back(GetNode()->Name() + "." + what); }
};

}  // namespace

// The JSON trees name this component as "Recorder". The components further down are added with
// AddComponent<T>() and have no such line.
ENGINE_COMPONENT(Recorder);

namespace {

class WorldTest : public GameTest {
protected:
    // The list is a global and outlives a test. GoogleTest makes a new fixture for each test, so
    // calls left by the one before are dropped here.
    WorldTest() { gCalls.clear(); }
    // The exchange leaves an empty list behind, so two Takes in a row split the calls into those
    // before and those after the first.
    std::vector<std::string> Take() { return std::exchange(gCalls, {}); }
};

TEST_F(WorldTest, EveryAwakeOfABuildBeforeAnyStartAndStartBeforeFirstUpdate) {
    Build(R"({"name": "A", "components": [{"type": "Recorder"}],
              "children": [{"name": "B", "components": [{"type": "Recorder"}]}]})");
    // Awake goes through the whole tree before the first OnEnable, so a component may look up
    // another in OnEnable and find it awake. No Start yet: that waits for a frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
    Frame(0.02f);  // exactly one fixed step
    // Start comes even before the fixed step. The calls go phase by phase, not node by node: both
    // nodes finish one phase before the next begins.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                                "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(WorldTest, ComponentCreatedInPlayAwakesAtOnceAndStartsBeforeItsNextUpdate) {
    Build(R"({"name": "A", "components": [{"type": "Recorder", "spawnOnUpdate": true}]})");
    Take();
    Frame(0.001f);  // no fixed step is due
    // The node is made in the middle of A's Update. It is woken, enabled and started within this
    // frame and joins its LateUpdate, but there is no Spawned.Update: its first one comes with the
    // next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "Spawned.Awake", "Spawned.OnEnable",
                                                "Spawned.Start", "A.LateUpdate", "Spawned.LateUpdate"}));
}

TEST_F(WorldTest, InactiveNodesGetNoCallsUntilActivated) {
    engine::Node* a = Build(R"({"name": "A", "active": false, "components": [{"type": "Recorder"}]})");
    Frame(0.02f);
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    // An inactive node is not even woken by Build. Switching it on wakes and enables it without a
    // frame passing; Start still waits for one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    a->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable"}));
    Frame(0.02f);  // switched off before it could start: it waits, unstarted
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    Frame(0.001f);
    // The second activation gives OnEnable again but no second Awake, and the Start that was held
    // back comes now. The frame of 0.001 s is too short for a fixed step, hence no FixedUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    engine::Node* a = Build(R"({"name": "A", "components": [{"type": "Recorder"}],
                                "children": [{"name": "B", "components": [{"type": "Recorder"}]}]})");
    engine::Handle<engine::Node> ha = a;
    // A handle to a component of the child, for which no destruction is asked: it has to read null
    // because the parent goes. The raw pointers must not be used after that frame, so the checks
    // go through the handles.
    engine::Handle<Recorder> hb = a->Find("B")->GetComponent<Recorder>();
    Frame(0.001f);
    Take();
    World().Destroy(a);
    World().Destroy(a);  // asking twice is harmless
    EXPECT_TRUE(ha);  // still there until the frame ends
    EXPECT_TRUE(hb);
    Frame(0.001f);  // no more updates: only the teardown, deepest first
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_EQ(World().FindNode("A"), nullptr);
}

TEST_F(WorldTest, DestroyedBeforeFrameEndsGoesWithDisableAndDestroy) {
    Build(R"({"name": "A", "components": [{"type": "Recorder"}]})");
    Take();
    // Asked before the first frame: the node is awake and enabled but not started. The pending
    // destruction keeps Start and Update from running in the coming frame.
    World().Destroy(World().FindNode("A"));
    Frame(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));  // never started
}

TEST_F(WorldTest, LookupsByPathNameAndKind) {
    Build(R"({"name": "Root", "children": [
                {"name": "a", "children": [{"name": "b", "children": [{"name": "c", "components": [{"type": "Recorder"}]}]}]},
                {"name": "off", "active": false, "components": [{"type": "Recorder"}]}]})");
    engine::Node* root = World().FindNode("Root");
    ASSERT_NE(root, nullptr);
    // Find takes names joined by slashes, relative to the node and without its own name. FindPath
    // below begins with the name of the root instead.
    engine::Node* c = root->Find("a/b/c");
    ASSERT_NE(c, nullptr);
    // Each ".." goes up one node: from c to b, then from b to a.
    EXPECT_EQ(c->Find("../.."), root->Find("a"));
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(World().FindPath("Root/a/b/c"), c);
    EXPECT_EQ(World().FindNode("off"), nullptr);  // inactive nodes are not found by name
    // There are two Recorders, one on c and one on the inactive "off". The plain call counts
    // active nodes and gives 1; true adds the inactive ones and gives 2.
    EXPECT_EQ(World().FindAll<Recorder>().size(), 1u);
    EXPECT_EQ(World().FindAll<Recorder>(true).size(), 2u);
    // The search begins at the node itself, so c answers with its own component. From "a" it goes
    // up to Root and not down to c, and finds none.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), c->GetComponent<Recorder>());
    EXPECT_EQ(root->Find("a")->GetComponentInParent<Recorder>(), nullptr);
}

/// Lookups by kind answer for the component's whole class tree and for interfaces beside it,
/// the same the first time and once the answer is remembered.
class Greets {
public:
    virtual ~Greets() = default;
    virtual int Greeting() const = 0;
};
// Adds nothing of its own; it is there to be asked for and be answered by a Derived.
class Base : public engine::Component {};
// Greets is not a Component and is a second base with virtual functions, so it lies at another
// address inside the object. A lookup by Greets has to convert the pointer; handing out the
// component's address would call through the wrong table, which the 7 from Greeting() shows.
class Derived : public Base, public Greets {
public:
    int Greeting() const override { return 7; }
};
class Other : public engine::Component {};

TEST_F(WorldTest, LookupsByKindFindBasesAndInterfacesAndNothingElse) {
    engine::Node* n = World().CreateNode("n");
    engine::Node* plain = World().CreateNode("plain");
    auto* d = n->AddComponent<Derived>();
    auto* o = n->AddComponent<Other>();
    plain->AddComponent<Base>();
    // The first pass works the answers out, the second gets the remembered ones. SCOPED_TRACE puts
    // the pass number into a failure message, which tells the two apart.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(n->GetComponent<Base>(), d);
        EXPECT_EQ(n->GetComponent<Derived>(), d);
        ASSERT_NE(n->GetComponent<Greets>(), nullptr);
        EXPECT_EQ(n->GetComponent<Greets>()->Greeting(), 7);
        EXPECT_EQ(n->GetComponent<Other>(), o);
        // Component is a base of both Derived and Other, so asking for it yields both components
        // of n.
        EXPECT_EQ(n->GetComponents<engine::Component>().size(), 2u);
        EXPECT_NE(plain->GetComponent<Base>(), nullptr);
        // The match goes from a class to its bases, not the other way: a plain Base does not
        // answer for Derived, nor for the interface that Derived adds.
        EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Greets>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Other>(), nullptr);
    }
}

TEST_F(WorldTest, LookupsByKindAreFreshAfterEveryChangeToTheTree) {
    // Each change is made with the answers remembered, then compared with a walk of the tree.
    engine::Node* a = World().CreateNode("a");
    engine::Node* b = World().CreateNode("b", a);
    engine::Node* c = World().CreateNode("c");
    b->AddComponent<Derived>();
    c->AddComponent<Base>();
    c->AddComponent<Other>();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases build on each other, so their order matters. The fifth moves b under c, where d
    // already is; the sixth puts b before d; the seventh takes b out again. The lambdas hold raw
    // pointers, so no case after "a subtree destroyed" may use a.
    const Case cases[] = {
        {"a component added", [&] { a->AddComponent<Derived>(); }},
        {"a node with one made under another", [&] { World().CreateNode("d", c)->AddComponent<Base>(); }},
        {"a subtree deactivated", [&] { a->SetActive(false); }},
        {"and activated again", [&] { a->SetActive(true); }},
        {"a subtree moved under another parent", [&] { b->SetParent(c); }},
        {"siblings reordered", [&] { b->SetAsFirstSibling(); }},
        {"a subtree made a root", [&] { c->SetParent(nullptr); b->SetParent(nullptr); }},
        {"a component destroyed", [&] { World().DestroyImmediate(c->GetComponent<Base>()); }},
        {"a subtree destroyed", [&] { World().DestroyImmediate(a); }},
        {"the scene unloaded", [&] { World().UnloadScene(); }},
    };
    // Gathers the components root by root. No argument mentions T, so it cannot be deduced, and
    // the calls below have to spell out operator()<Base> and so on.
    auto walk = [&]<class T>(bool rInactive) {
        std::vector<T*> out;
        for (auto& r : World().Roots()) {
            auto part = r->template GetComponentsInChildren<T>(rInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The results are dropped: these calls are here so that the change meets remembered
        // answers, with and without inactive nodes. Without them the lookups after the change
        // would be first ones and could not be stale.
        for (bool inactive : {false, true}) {
            World().FindAll<Base>(inactive);
            World().FindAll<Greets>(inactive);
            World().FindAll<Other>(inactive);
        }
        k.change();
        // The lists are compared in order, not as sets. After "siblings reordered" the same
        // components are found as before and only their order differs. After "the scene unloaded"
        // both sides are empty.
        for (bool inactive : {false, true}) {
            EXPECT_EQ(World().FindAll<Base>(inactive), walk.template operator()<Base>(inactive));
            EXPECT_EQ(World().FindAll<Greets>(inactive), walk.template operator()<Greets>(inactive));
            EXPECT_EQ(World().FindAll<Other>(inactive), walk.template operator()<Other>(inactive));
        }
    }
}

TEST_F(WorldTest, WorldPoseFollowsParentAndSurvivesReparenting) {
    engine::Node* p = World().CreateNode("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});
    engine::Node* c = World().CreateNode("C", p);
    c->SetLocalPosition({0, 0, 1});  // one unit forward of a parent facing +x
    // A quarter turn about y takes the child's (0, 0, 1) to (1, 0, 0); added to the parent's (10,
    // 0, 0) this gives (11, 0, 0).
    const engine::Vec3 w = c->Position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    EXPECT_NEAR(c->Forward().x, 1, 1e-5);
    // Without a second argument SetParent keeps the world pose and works out a new local one.
    // Passing false, as a later test does, keeps the local pose instead.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->Position().x, 11, 1e-5);
    EXPECT_NEAR(c->Forward().x, 1, 1e-5);
}

/// On its destruction destroys another node at once (as a component tidying up after itself).
class TakesAlong : public engine::Component {
public:
    // A raw pointer, so the node must still be alive when OnDestroy runs. Null means nothing else
    // is taken along.
    engine::Node* other = nullptr;
    void OnDestroy() override {
        // This runs inside the teardown of another tree, so the world's lists change while that
        // teardown is still under way.
        if (other) GetWorld()->DestroyImmediate(other);
    }
};

TEST_F(WorldTest, TornDownTreesLeaveEveryPhaseWhateverTheirSize) {
    // Trees small enough to be looked for component by component and big ones swept off the
    // lists in one pass, one of them taking another tree along from inside its teardown: the
    // survivors keep stepping in creation order and nothing gone is stepped again.
    auto tree = [&](const std::string& rName, int rChildren) {
        engine::Node* root = World().CreateNode(rName);
        root->AddComponent<Recorder>();
        // Children are named after the root and their index, such as Big0 to Big19. With one
        // Recorder per node a tree has rChildren + 1 of them.
        for (int i = 0; i < rChildren; ++i)
            World().CreateNode(rName + std::to_string(i), root)->AddComponent<Recorder>();
        return root;
    };
    // Recorders per tree: Big 21, Kept 1, Small 3, Along 13, Last 2. The survivors Kept and Last
    // are made between and after the doomed trees, so taking those out leaves gaps around them in
    // creation order.
    engine::Node* big = tree("Big", 20);
    tree("Kept", 0);
    engine::Node* small = tree("Small", 2);
    engine::Node* along = tree("Along", 12);
    tree("Last", 1);
    // Big3 sits among Big's children, so Along goes while other parts of Big may still await their
    // own teardown.
    big->Find("Big3")->AddComponent<TakesAlong>()->other = along;
    // This frame starts the components, so the trees are being stepped when they are torn down.
    Frame(0.02f);
    Take();
    World().DestroyImmediate(small);
    World().DestroyImmediate(big);
    EXPECT_EQ(World().FindNode("Along"), nullptr);
    // Made after the removals: it has to be stepped last, behind Last0, and not in a place that
    // one of the destroyed trees left.
    World().CreateNode("New")->AddComponent<Recorder>();
    Frame(0.02f);
    // The dot in ".Update" matters: "New.FixedUpdate" and "New.LateUpdate" also end in "Update"
    // but not in ".Update".
    std::vector<std::string> updated;
    for (const std::string& call : Take())
        if (call.ends_with(".Update")) updated.push_back(call);
    EXPECT_EQ(updated, (std::vector<std::string>{"Kept.Update", "Last.Update", "Last0.Update", "New.Update"}));
    // Kept, Last, Last0 and New, with one Recorder each. The TakesAlong went with Big.
    EXPECT_EQ(World().ComponentCount(), 4u);
}

TEST_F(WorldTest, SceneLoadKeepsOnlyDontDestroyRoots) {
    Build(R"({"name": "Kept", "components": [{"type": "Recorder"}]})");
    Build(R"({"name": "Gone", "components": [{"type": "Recorder"}]})");
    World().MarkDontDestroy(World().FindNode("Kept"));
    // Takes effect at once: the lookups below follow without a frame in between, unlike after
    // Destroy.
    World().UnloadScene();
    EXPECT_NE(World().FindNode("Kept"), nullptr);
    EXPECT_EQ(World().FindNode("Gone"), nullptr);
}

}  // namespace

namespace {

class OnlyUpdate : public engine::Component {
public:
    void Update() override { gCalls.push_back(GetNode()->Name() + ".Update"); }
};
// Has no Update of its own. A test for functions declared in the class itself would miss the
// inherited one and leave it unstepped.
class InheritsUpdate : public OnlyUpdate {};
// The override is private, so code outside the class may not name &PrivateLate::LateUpdate.
// Finding out which phases it has must work all the same, as the virtual call does.
class PrivateLate : public engine::Component {
    void LateUpdate() override { gCalls.push_back(GetNode()->Name() + ".LateUpdate"); }
};
class Idle : public engine::Component {};

/// Starts a sequence when asked that logs each frame it runs.
class Sequencer : public engine::Component {
public:
    // Kept apart from adding the component, so that a test can begin sequences in another order
    // than it created their owners.
    void Begin() { StartSequence(Ticks()); }

private:
    // Logs once at the start and once each time it is resumed, and has no end of its own. It uses
    // the component's node at every step, so it must not run on after the component is gone.
    engine::Sequence Ticks() {
        for (;;) {
            gCalls.push_back(GetNode()->Name() + ".Tick");
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(WorldTest, AComponentIsSteppedInThePhasesItHasCodeFor) {
    using C = engine::Component;
    struct Case {
        const char* name;
        uint8_t phases, expected;
    };
    // PhasesOf<T>() answers from the class alone, with no object made. Awake, Start and the other
    // single calls do not count: Recorder has those too, yet its value is just the three phases
    // together.
    const Case cases[] = {
        {"nothing", C::PhasesOf<Idle>(), 0},
        {"its own Update", C::PhasesOf<OnlyUpdate>(), C::kUpdatePhase},
        {"a base's Update", C::PhasesOf<InheritsUpdate>(), C::kUpdatePhase},
        {"a private LateUpdate", C::PhasesOf<PrivateLate>(), C::kLateUpdatePhase},
        {"all three", C::PhasesOf<Recorder>(), C::kEveryPhase},
    };
    for (const Case& c : cases) EXPECT_EQ(c.phases, c.expected) << c.name;
    // The loaded ones too, and each is called where it has code, in creation order.
    Build(R"({"name": "A", "components": [{"type": "Recorder"}]})");
    // Recorders stand at both ends, A and E, with partly stepped components between them, so a
    // wrong place in a phase shows in the order.
    World().CreateNode("B")->AddComponent<InheritsUpdate>();
    World().CreateNode("C")->AddComponent<PrivateLate>();
    World().CreateNode("D")->AddComponent<Idle>();
    World().CreateNode("E")->AddComponent<Recorder>();
    EXPECT_EQ(World().FindNode("A")->GetComponent<Recorder>()->Phases(), C::kEveryPhase);
    // The first frame also brings the Start calls of the Recorders; they are dropped, so the
    // second holds nothing but phase calls.
    Frame(0.02f);
    Take();
    Frame(0.02f);
    // D is in no phase and leaves no trace. B appears under Update alone and C under LateUpdate
    // alone, each in its place by creation.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "E.FixedUpdate", "A.Update", "B.Update", "E.Update",
                                                "A.LateUpdate", "C.LateUpdate", "E.LateUpdate"}));
}

TEST_F(WorldTest, SequencesTickInCreationOrderWhicheverStartedFirst) {
    auto* first = World().CreateNode("First")->AddComponent<Sequencer>();
    auto* second = World().CreateNode("Second")->AddComponent<Sequencer>();
    auto* third = World().CreateNode("Third")->AddComponent<Sequencer>();
    Frame(0.02f);
    // Begun in the reverse of creation order: a list kept in order of starting would tick Third
    // before First.
    third->Begin();
    first->Begin();
    Take();  // the first runs of each
    Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"First.Tick", "Third.Tick"}));
    second->Begin();
    Take();
    Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"First.Tick", "Second.Tick", "Third.Tick"}));
    // Second was the last to begin and ticked in the middle. With its node gone its sequence ends
    // too, and the other two keep their order.
    World().DestroyImmediate(second->GetNode());
    Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"First.Tick", "Third.Tick"}));
}

}  // namespace

namespace {

// The world matrix is kept between reads: every way a node or one above it moves is seen.
TEST_F(WorldTest, AKeptWorldPoseFollowsEveryMoveAbove) {
    using engine::Vec3;
    engine::Node* top = World().CreateNode("Top");
    engine::Node* mid = World().CreateNode("Mid", top);
    engine::Node* leaf = World().CreateNode("Leaf", mid);
    leaf->SetLocalPosition({1, 0, 0});
    auto nearPoint = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; };
    // The world rotation and the way back from world to local are kept between moves too:
    // each must follow every move above, as the position does.
    auto near = [&](Vec3 rPosition, Vec3 rExpected) {
        // The expected rotation is built from local rotations alone, going up from the leaf with
        // each parent multiplied on the left. It uses no kept value and can therefore show a stale
        // one.
        engine::Quat chain = leaf->LocalRotation();
        for (engine::Node* n = leaf->Parent(); n; n = n->Parent()) chain = n->LocalRotation() * chain;
        // A quaternion and its negative are the same turn, so the absolute value is taken; 1 means
        // equal.
        const bool rotation = std::abs(glm::dot(leaf->Rotation(), chain)) > 1 - 1e-5f;
        // Checks the way back twice: the leaf's own place must map to its origin, and in the
        // parent's space to its local position. The second is left out while the leaf is a root.
        const bool back = nearPoint(leaf->InverseTransformPoint(rPosition), {0, 0, 0}) &&
                          (!leaf->Parent() || nearPoint(leaf->Parent()->InverseTransformPoint(rPosition),
                                                        leaf->LocalPosition()));
        // A wrong rotation or inverse is reported here; the return value speaks for the position
        // alone.
        EXPECT_TRUE(rotation && back) << "rotation " << rotation << ", back to local " << back;
        return nearPoint(rPosition, rExpected);
    };
    EXPECT_TRUE(near(leaf->Position(), {1, 0, 0}));
    top->SetLocalPosition({0, 0, 5});
    EXPECT_TRUE(near(leaf->Position(), {1, 0, 5}));
    mid->SetLocalEulerAngles({0, 90, 0});  // +x turns to -z
    // The leaf's (1, 0, 0) turns to (0, 0, -1), and top adds 5 in z, which gives 4.
    EXPECT_TRUE(near(leaf->Position(), {0, 0, 4}));
    top->SetLocalScale({2, 2, 2});
    // The scale acts on what lies below top, not on top's own place: 5 + 2 * (-1) = 3.
    EXPECT_TRUE(near(leaf->Position(), {0, 0, 3}));
    top->SetPosition({0, 0, 0});
    EXPECT_TRUE(near(leaf->Position(), {0, 0, -2}));
    leaf->SetParent(nullptr, false);  // a root now, its local place unchanged
    EXPECT_TRUE(near(leaf->Position(), {1, 0, 0}));
    leaf->SetParent(mid, true);  // stays where it is
    EXPECT_TRUE(near(leaf->Position(), {1, 0, 0}));
    mid->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(near(leaf->Position(), {0, 0, 1}));  // its local place (0, 0, 0.5), no longer turned, scaled by 2
}

TEST_F(WorldTest, AWorldRotationAskedAloneFollowsEveryTurnAbove) {
    // Only rotations are asked here, so no world matrix is ever brought up to date: the kept
    // rotations must be marked stale all the same.
    engine::Node* top = World().CreateNode("Top");
    engine::Node* mid = World().CreateNode("Mid", top);
    engine::Node* leaf = World().CreateNode("Leaf", mid);
    auto chain = [&] {
        engine::Quat q = leaf->LocalRotation();
        for (engine::Node* n = leaf->Parent(); n; n = n->Parent()) q = n->LocalRotation() * q;
        return q;
    };
    const struct {
        engine::Node* node;
        engine::Vec3 euler;
    } turns[] = {{top, {0, 90, 0}}, {top, {0, 30, 0}}, {mid, {20, 0, 0}}, {leaf, {0, 0, 45}}, {top, {0, -60, 10}}};
    // Read once before the first turn, so there are kept rotations that can go stale.
    EXPECT_GT(std::abs(glm::dot(leaf->Rotation(), chain())), 1 - 1e-5f);
    for (const auto& t : turns) {
        t.node->SetLocalEulerAngles(t.euler);
        EXPECT_GT(std::abs(glm::dot(leaf->Rotation(), chain())), 1 - 1e-5f) << t.node->Name();
        // The middle node keeps a rotation of its own. Top is a root, so its local rotation is its
        // world rotation and one product gives the expected value.
        EXPECT_GT(std::abs(glm::dot(mid->Rotation(), mid->Parent()->LocalRotation() * mid->LocalRotation())), 1 - 1e-5f)
            << t.node->Name();
    }
    top->SetRotation(engine::Quat(1, 0, 0, 0));  // a world turn, read back from the kept ones
    EXPECT_GT(std::abs(glm::dot(leaf->Rotation(), chain())), 1 - 1e-5f);
}

TEST_F(WorldTest, AWorldTurnSetUnderTurnedNodesIsTheTurnAsked) {
    // A world turn is set through the kept inverse of the parent's world rotation: every turn
    // above since it was last used must be seen.
    engine::Node* top = World().CreateNode("Top");
    engine::Node* mid = World().CreateNode("Mid", top);
    engine::Node* other = World().CreateNode("Other");
    // Turned beforehand, so that moving the leaf under it really changes the parent's inverse.
    other->SetLocalEulerAngles({0, -45, 0});
    engine::Node* leaf = World().CreateNode("Leaf", mid);
    const engine::Quat asked = engine::EulerDegrees({10, 70, 0});
    const struct {
        const char* what;
        std::function<void()> turn;
    } turns[] = {
        {"parent turned", [&] { mid->SetLocalEulerAngles({0, 90, 0}); }},
        {"parent turned in the world", [&] { mid->SetRotation(engine::EulerDegrees({30, 0, 0})); }},
        {"grandparent turned", [&] { top->SetLocalEulerAngles({0, 0, 60}); }},
        {"grandparent turned again", [&] { top->SetLocalRotation(engine::EulerDegrees({0, -20, 15})); }},
        {"under another parent", [&] { leaf->SetParent(other, false); }},
        {"that parent turned", [&] { other->SetLocalEulerAngles({45, 0, 0}); }},
    };
    for (const auto& t : turns) {
        // The order is the point: set, turn, set again. In the first case a stale inverse, still
        // that of an unturned parent, would leave the leaf 90 degrees off; the dot product would
        // then be cos 45, about 0.71, far below the limit.
        leaf->SetRotation(asked);  // uses (and keeps) the parent's inverse
        t.turn();
        leaf->SetRotation(asked);
        EXPECT_GT(std::abs(glm::dot(leaf->Rotation(), asked)), 1 - 1e-5f) << t.what;
    }
}

}  // namespace
