// Physics on the floor: walls stop a dynamic capsule and let it slide, triggers report enter /
// stay / exit to both sides (also when a side goes away), footprints follow yaw, scale and
// offset, overlap queries filter by layer, and dynamic bodies are written back to their nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "test_support.h"

namespace {

// The log that ties probes and tests together: a TriggerProbe appends a line here when one of its
// callbacks runs, and a test compares the lines with what it expects. The lines stand in the order
// the callbacks ran, so an unsorted comparison also pins which side hears first; tests that sort
// their log leave that order open.
std::vector<std::string> gTriggers;

/// Logs the trigger callbacks of its node as "<node> <Enter|Stay|Exit> <other collider's node>".
class TriggerProbe : public engine::Component {
public:
    // The line is logged before either option acts, since destroying the other side takes away the
    // node whose name is written. Both options act inside the callback, while the physics is still
    // reporting the pair, which is the situation
    // PairEndedInsideTheFirstEnterExitsAtOnceAndTheOtherSideSeesNothing needs.
    void OnTriggerEnter(engine::Collider* rOther) override {
        Log("Enter", rOther);
        // Looks for the collider on the probe's own node, so the option belongs on a node that has
        // one. In BuildAvatar the "Avatar" node has no collider of its own, as the capsule sits on
        // "Body".
        if (disableColliderOnEnter) GetComponent<engine::Collider>()->SetEnabled(false);
        // The other collider may sit on a child: for the avatar it is the one on "Body", and
        // Root() leads up to "Avatar", so the Rigidbody and both probes go with it.
        if (destroyOtherOnEnter) GetWorld()->DestroyImmediate(rOther->GetNode()->Root());
    }
    void OnTriggerStay(engine::Collider* rOther) override { Log("Stay", rOther); }
    void OnTriggerExit(engine::Collider* rOther) override { Log("Exit", rOther); }
    bool disableColliderOnEnter = false;
    bool destroyOtherOnEnter = false;

    // The strings are the keys under which a scene's JSON sets the flags. The test of pairs ended
    // inside the first enter writes them as text, so a renamed field must be renamed there too.
    static void DeclareFields(engine::FieldList<TriggerProbe>& f) {
        f.Field("disableColliderOnEnter", &TriggerProbe::disableColliderOnEnter)
            .Field("destroyOtherOnEnter", &TriggerProbe::destroyOtherOnEnter);
    }

private:
    void Log(const char* rWhat, engine::Collider* rOther) {
        gTriggers.push_back(GetNode()->Name() + " " + rWhat + " " + rOther->GetNode()->Name());
    }
};

}  // namespace

ENGINE_COMPONENT(TriggerProbe);

namespace {

using engine::Vec3;
using Log = std::vector<std::string>;

class PhysicsTest : public GameTest {
protected:
    // The log is global and outlives a test, so lines left by an earlier one, for example by the
    // exits of its scene's nodes, are dropped before the new scene is built.
    PhysicsTest() { gTriggers.clear(); }
    // Hands over the lines gathered since the last call and leaves the log empty, so an
    // expectation covers just the steps between two calls. Calling it without using the result
    // throws away lines a test has no interest in.
    Log Take() { return std::exchange(gTriggers, {}); }
    // The tests count in steps, as an enter, a stay or an exit belongs to a certain step. At 0.02
    // s a step, 50 steps make one second, so a body at 1 unit/s goes 0.02 in one step and 1 in
    // fifty.
    void Steps(int rCount) {
        for (int i = 0; i < rCount; ++i) Frame(0.02f);  // one fixed step each
    }
    /// The player: a dynamic Rigidbody whose capsule sits on a child node, probes on both.
    engine::Node* BuildAvatar(Vec3 rAt) {
        // One contact gives two lines on the avatar's side, one from the collider's node "Body"
        // and one from "Avatar", which carries the Rigidbody. The other side gives a single line,
        // and it names "Body", the node of the collider it met.
        return Build(R"({"name": "Avatar", "position": [)" + Xyz(rAt) + R"(],
            "components": [{"type": "Rigidbody"}, {"type": "TriggerProbe"}],
            "children": [{"name": "Body", "components": [
                {"type": "CapsuleCollider", "radius": 0.5, "height": 2}, {"type": "TriggerProbe"}]}]})");
    }
    /// A 2 × 2 trigger zone at the origin.
    engine::Node* BuildZone() {
        return Build(R"({"name": "Zone", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]}, {"type": "TriggerProbe"}]})");
    }
    // Writes the vector as the inside of a JSON array; the caller adds the brackets.
    // std::to_string keeps six decimals, so -0.6 becomes -0.600000, fine enough for the positions
    // used here.
    static std::string Xyz(Vec3 v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }
    // Keeps the order of the hits, so comparing the names with a list also checks the order in
    // which a query returns its colliders.
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& rHits) {
        std::vector<std::string> out;
        for (auto* c : rHits) out.push_back(c->GetNode()->Name());
        return out;
    }
};

TEST_F(PhysicsTest, CapsuleStopsAtSolidWallsSlidesAlongThemAndPassesThroughTriggers) {
    struct Case {
        const char* name;
        bool trigger;
        bool colliderBeforeRigidbody;  // the body comes after its collider: the fixture must move onto it
        Vec3 velocity;
        float x, z;  // after one second
        bool wallMovedIn = false;  // put in place after the first step: a moving body that rests, touching nothing
        bool wallFlipped = false;  // turned from trigger to solid or back after the first step
    };
    const Case cases[] = {
        {"head on", false, false, {5, 0, 0}, 2.0f, 0.0f},  // the wall's face is at x = 2.5, radius 0.5
        {"diagonal slides along", false, false, {5, 0, 5}, 2.0f, 5.0f},
        {"collider listed first", false, true, {5, 0, 0}, 2.0f, 0.0f},
        {"trigger never blocks", true, false, {5, 0, 0}, 5.0f, 0.0f},
        {"a wall moved in and left there", false, false, {5, 0, 0}, 2.0f, 0.0f, true},
        {"a trigger turned solid blocks", true, false, {5, 0, 0}, 2.0f, 0.0f, false, true},
        {"a solid turned trigger lets through", false, false, {5, 0, 0}, 5.0f, 0.0f, false, true},
        {"a wall moved in, then turned solid", true, false, {5, 0, 0}, 2.0f, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the last case's wall would still stand in the way of the next avatar, and a
        // row's result would depend on the rows before it.
        World().UnloadScene();
        nlohmann::json wall = nlohmann::json::parse(R"({"name": "Wall", "position": [3, 0, 0],
            "components": [{"type": "BoxCollider", "size": [1, 2, 40]}]})");
        wall["components"][0]["isTrigger"] = c.trigger;
        // Out of the avatar's reach at first. When the wall is put at x = 3 after the first step,
        // the avatar has come only to x = 0.1 (5 units/s for 0.02 s), so the wall arrives in front
        // of it and not on top of it.
        if (c.wallMovedIn) wall["position"] = {30, 0, 0};
        engine::Node* wallNode = Build(wall.dump());
        nlohmann::json capsule = {{"type", "CapsuleCollider"}, {"radius", 0.5}};
        // The extra pair of braces round the Rigidbody makes "components" an array holding one
        // object. With one pair fewer it would be an object itself, and the insert by position
        // below would throw.
        nlohmann::json avatar = {{"name", "Avatar"}, {"components", {{{"type", "Rigidbody"}}}}};
        auto& comps = avatar["components"];
        // Puts the capsule before or after the Rigidbody in the list. Listed first, the collider
        // comes to a node that has no body yet, and must still end up on the Rigidbody's once that
        // is added.
        comps.insert(c.colliderBeforeRigidbody ? comps.begin() : comps.end(), capsule);
        engine::Node* n = Build(avatar.dump());
        auto* rb = n->GetComponent<engine::Rigidbody>();
        for (int i = 0; i < 50; ++i) {
            rb->SetVelocity(c.velocity);  // as the controller does every step
            Frame(0.02f);
            if (i == 0 && c.wallMovedIn) wallNode->SetPosition({3, 0, 0});
            // One step later than the move above, so in the row that does both, the wall has stood
            // in place for a step as a trigger before it turns solid. The field is simply assigned
            // with no call to announce it, so the steps that follow must notice the change
            // themselves.
            if (i == 1 && c.wallFlipped) wallNode->GetComponent<engine::Collider>()->isTrigger = !c.trigger;
        }
        // Unblocked, 50 steps of 0.02 s at 5 units/s lead to x = 5. Blocked, the centre stops one
        // radius short of the wall's face, at 2.5 - 0.5 = 2. In the diagonal row z still reaches
        // 5: the wall takes away the speed along x only.
        EXPECT_NEAR(n->Position().x, c.x, 0.03f);
        EXPECT_NEAR(n->Position().z, c.z, 0.05f);
    }
}

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryStepAndExitsOnceOnBothSides) {
    BuildZone();
    engine::Node* avatar = BuildAvatar({5, 0, 0});
    Steps(1);
    EXPECT_TRUE(Take().empty());
    // The zone reaches from -1 to 1 and the capsule has radius 0.5, so at x = 5 there were 3.5
    // units between them, and at 0.5 the capsule's centre is well inside.
    avatar->SetPosition({0.5f, 0, 0});
    Steps(1);
    // The zone's side, then the capsule's node, then the node carrying its Rigidbody.
    EXPECT_EQ(Take(), (Log{"Zone Enter Body", "Body Enter Zone", "Avatar Enter Zone"}));
    Steps(3);
    Log stays;
    for (int i = 0; i < 3; ++i)
        stays.insert(stays.end(), {"Zone Stay Body", "Body Stay Zone", "Avatar Stay Zone"});
    // Three steps give nine lines. The step of the enter brought no stay, and the step of the exit
    // below brings none either, so a pair gives one kind of callback in a step.
    EXPECT_EQ(Take(), stays);
    avatar->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Zone Exit Body", "Body Exit Zone", "Avatar Exit Zone"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

// Colliders that have stood still a while are looked up in a grid of cells: a mover still meets
// each of them, one spanning many cells once, one that starts to move, and one added afar.
TEST_F(PhysicsTest, SettledTriggersAreMetWhereverTheyStandAndMovingOnesToo) {
    auto zone = [&](const std::string& rName, Vec3 rAt, Vec3 rSize) {
        return Build(R"({"name": ")" + rName + R"(", "position": [)" + Xyz(rAt) + R"(], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [)" + Xyz(rSize) + R"(]}, {"type": "TriggerProbe"}]})");
    };
    std::vector<engine::Node*> zones;  // enough of them for the grid to pay
    // The zones stand at x = 0, 10 and so on up to 230 and reach 1 to either side, so the avatar
    // can be in one of them at a time.
    for (int i = 0; i < 24; ++i) zones.push_back(zone("Z" + std::to_string(i), {10.0f * i, 0, 0}, {2, 1, 2}));
    zone("Long", {20, 0, 10}, {100, 1, 4});  // over many cells
    // Clear of everything: Z0 begins at x = -1, and "Long", which covers x from -30 to 70, covers
    // z from 8 to 12 only. The settling steps must therefore log nothing.
    engine::Node* avatar = BuildAvatar({-10, 0, 0});
    Steps(60);  // all of them settled
    EXPECT_TRUE(Take().empty());
    auto enters = [](const Log& rLog, const std::string& rWhat) {
        return std::count(rLog.begin(), rLog.end(), rWhat);
    };
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        // A jump of 10 units from one zone into the next, with no step in between. The same step
        // must report the enter into the new zone and the exit from the one before, though both
        // zones have long stood still.
        avatar->SetPosition({10.0f * i + 0.5f, 0, 0.5f});
        Steps(1);
        const Log log = Take();
        const std::string z = "Z" + std::to_string(i);
        EXPECT_EQ(enters(log, "Body Enter " + z), 1);
        EXPECT_EQ(enters(log, z + " Enter Body"), 1);
        if (i > 0) {
            EXPECT_EQ(enters(log, "Body Exit Z" + std::to_string(i - 1)), 1);
        }
    }
    avatar->SetPosition({-25, 0, 9});  // on the edge of two cells
    Steps(1);
    EXPECT_EQ(enters(Take(), "Body Enter Long"), 1);
    // 90 units from the last place, yet x = 65 is still short of the zone's end at 70. The pair is
    // the same one, so a stay is due and not an exit with a new enter, however far apart the two
    // places are.
    avatar->SetPosition({65, 0, 11});  // the far end of the long one: still in it
    Steps(1);
    EXPECT_EQ(enters(Take(), "Body Stay Long"), 1);
    Steps(60);  // the avatar settles too
    Take();
    // The roles are swapped: until now the avatar moved and the zones had settled, while here the
    // zone moves and the avatar stands still at (65, 0, 11).
    zones[2]->SetPosition({65, 0, 11.5f});  // a settled zone comes to the avatar
    Steps(1);
    EXPECT_EQ(enters(Take(), "Z2 Enter Body"), 1);
    zone("Far", {300, 0, -200}, {2, 1, 2});  // beyond every cell there was
    Steps(60);
    Take();
    // Leaves "Long" and Z2 at once and enters "Far" in the same step, so that step's log holds one
    // enter and two exits as seen from "Body".
    avatar->SetPosition({300, 0, -200});
    Steps(1);
    const Log far = Take();
    EXPECT_EQ(enters(far, "Body Enter Far"), 1);
    EXPECT_EQ(enters(far, "Body Exit Long"), 1);
    EXPECT_EQ(enters(far, "Body Exit Z2"), 1);
}

TEST_F(PhysicsTest, TriggersThatAllKeepMovingMeetEachOtherWhereverTheyWalk) {
    // Pairs of walkers spread far along x, every one of them moved at every step: in each pair
    // A walks toward B and past it (0.6 m a step closer, radius 0.5: they overlap at steps 9 to
    // 11), and no walker comes near another pair's.
    auto walker = [&](const std::string& rName, Vec3 rAt) {
        return Build(R"({"name": ")" + rName + R"(", "position": [)" + Xyz(rAt) + R"(], "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.5}, {"type": "TriggerProbe"}]})");
    };
    constexpr int kPairs = 8;
    std::vector<engine::Node*> as, bs;
    for (int k = 0; k < kPairs; ++k) {
        as.push_back(walker("A" + std::to_string(k), {40.0f * k, 0, -3}));
        bs.push_back(walker("B" + std::to_string(k), {40.0f * k, 0, 3}));
    }
    Steps(30);  // settled, and they have moved since their first step by none of it
    EXPECT_TRUE(Take().empty());
    std::vector<Log> byStep;
    for (int t = 1; t <= 14; ++t) {
        for (int k = 0; k < kPairs; ++k) {
            // The centres are 6 - 0.6 t apart and meet while that is less than the two radii, 1.
            // Step 8 leaves 1.2, step 9 brings 0.6, step 10 puts them on one spot, step 11 has
            // them 0.6 past each other and step 12 1.2. Hence enter at 9, stay at 10 and 11, exit
            // at 12.
            as[k]->SetPosition({40.0f * k, 0, -3 + 0.3f * t});
            bs[k]->SetPosition({40.0f * k, 0, 3 - 0.3f * t});
        }
        Steps(1);
        Log log = Take();
        // The eight pairs meet in the same step, and the order among them is no part of this test.
        // Both this log and the expected one are sorted, so only the lines and how often they
        // occur count.
        std::sort(log.begin(), log.end());
        byStep.push_back(log);
    }
    auto expected = [&](int t) {
        Log out;
        // Steps in which no pair touches or parts have no kind, and an empty log is expected of
        // them. A meeting reported too early or an exit reported twice would therefore show up.
        const char* kind = t == 9 ? "Enter" : t == 12 ? "Exit" : (t == 10 || t == 11) ? "Stay" : nullptr;
        if (!kind) return out;
        for (int k = 0; k < kPairs; ++k) {
            const std::string a = "A" + std::to_string(k), b = "B" + std::to_string(k);
            out.push_back(a + " " + kind + " " + b);
            out.push_back(b + " " + kind + " " + a);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int t = 1; t <= 14; ++t) EXPECT_EQ(byStep[t - 1], expected(t)) << "step " << t;
}

TEST_F(PhysicsTest, ACollidersMoveBeforeItLeavesTheStepIsForgottenWithIt) {
    engine::Node* zone = BuildZone();
    Steps(30);
    auto sphere = [&](const std::string& rName, Vec3 rAt) {
        return Build(R"({"name": ")" + rName + R"(", "position": [)" + Xyz(rAt) + R"(], "components": [
            {"type": "Rigidbody", "bodyType": "Kinematic"},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.3}, {"type": "TriggerProbe"}]})");
    };
    // Added onto the zone and destroyed before any step: it takes its slot's neighbours' place.
    engine::Node* x1 = sphere("X1", {0, 0, 0});
    // At radius 0.3 the spheres at x = -0.6 and 0.6 both lie inside the zone, which reaches to 1,
    // and are too far apart to touch each other. So the zone is the only partner either of them
    // can have.
    sphere("X2", {-0.6f, 0, 0});
    engine::Node* x3 = sphere("X3", {0.6f, 0, 0.2f});
    // X1 has not been through a step, so no pair was ever reported for it and its going must log
    // nothing. X2 and X3, added after it, must still enter as if it had never been there.
    World().DestroyImmediate(x1);
    Steps(1);
    Log log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"X2 Enter Zone", "X3 Enter Zone", "Zone Enter X2", "Zone Enter X3"}));
    Steps(30);
    Take();
    // Moved off the zone, then disabled in the same frame: one exit at once, and nothing at the step.
    x3->SetPosition({10, 0, 0});
    x3->GetComponent<engine::Collider>()->SetEnabled(false);
    // Taken with no step in between: disabling a collider ends its pairs inside the call itself.
    // The step that follows must not report the same exit again because of the move made just
    // before.
    log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"X3 Exit Zone", "Zone Exit X3"}));
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Zone Stay X2", "X2 Stay Zone"}));
    // Enabled again back on the zone: it enters anew.
    x3->SetPosition({0.6f, 0, 0.2f});
    x3->GetComponent<engine::Collider>()->SetEnabled(true);
    Steps(1);
    log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"X2 Stay Zone", "X3 Enter Zone", "Zone Enter X3", "Zone Stay X2"}));
    (void)zone;
}

TEST_F(PhysicsTest, AMovingTriggerMeetsAZoneWhenTheirShapesTouchAndNotAHairBefore) {
    // A zone at the origin, a mover put next to it after its first step. Boxes are rounded by
    // Box2D's polygon radius (0.01): a 2 x 2 box's core reaches 0.99, its skin 1.0.
    const char* box = R"({"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]})";
    const char* ball = R"({"type": "SphereCollider", "isTrigger": true, "radius": 0.5})";
    const char* bigBall = R"({"type": "SphereCollider", "isTrigger": true, "radius": 1})";
    // Along the diagonal the ball touches the rounded corner while its centre is within 0.5 + 0.01
    // of the core's corner at (0.99, 0.99). Adding 0.005 to both coordinates gives a distance of
    // about 0.507, which meets; adding 0.012 gives about 0.517, which does not.
    const float diagonal = 0.99f + 0.5f / std::sqrt(2.0f);  // core corner + the reach along 45°
    // About 1.400. The rounding adds 0.01, so a ball of radius 0.5 meets the corner up to 0.51
    // beyond it: the row with 0.5 meets and the row with 0.515 does not.
    const float turnedCorner = 0.99f * std::sqrt(2.0f);     // a box turned 45°: its core corner on x
    struct Case {
        const char* name;
        const char* zone;
        float zoneYaw;
        const char* mover;
        Vec3 at;
        bool meets;
    };
    const Case cases[] = {
        {"ball 1 cm into a box's side", box, 0, ball, {1.49f, 0, 0}, true},
        {"ball half a millimetre into a box's side", box, 0, ball, {1.4995f, 0, 0}, true},
        {"ball half a millimetre off a box's side", box, 0, ball, {1.5005f, 0, 0}, false},
        {"ball 1 cm off a box's side", box, 0, ball, {1.51f, 0, 0}, false},
        {"ball inside a box", box, 0, ball, {0.3f, 0, 0.2f}, true},
        {"ball on a box's rounded corner", box, 0, ball, {diagonal + 0.005f, 0, diagonal + 0.005f}, true},
        {"ball off a box's rounded corner", box, 0, ball, {diagonal + 0.012f, 0, diagonal + 0.012f}, false},
        {"ball on a turned box's corner", box, 45, ball, {turnedCorner + 0.5f, 0, 0}, true},
        {"ball off a turned box's corner", box, 45, ball, {turnedCorner + 0.515f, 0, 0}, false},
        {"ball half a millimetre into a ball", bigBall, 0, ball, {1.4995f, 0, 0}, true},
        {"ball half a millimetre off a ball", bigBall, 0, ball, {1.5005f, 0, 0}, false},
        {"ball 1 cm into a ball", bigBall, 0, ball, {0, 0, 1.49f}, true},
        {"ball 1 cm off a ball", bigBall, 0, ball, {0, 0, 1.51f}, false},
        {"box 1 cm into a ball", bigBall, 0, box, {1.99f, 0, 0}, true},
        {"box 1 cm off a ball", bigBall, 0, box, {2.01f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        Build(std::string(R"({"name": "Zone", "rotation": [0, )") + std::to_string(c.zoneYaw) +
              R"(, 0], "components": [)" + c.zone + R"(, {"type": "TriggerProbe"}]})");
        engine::Node* mover = Build(std::string(R"({"name": "Mover", "position": [10, 0, 10], "components": [)") +
                                    c.mover + R"(, {"type": "TriggerProbe"}]})");
        Steps(1);
        Take();
        // Neither side has a Rigidbody, and two triggers that never move report nothing to each
        // other. The mover therefore spends its first step far away, and this move is what makes
        // the pair count.
        mover->SetPosition(c.at);
        Steps(1);
        const Log log = Take();
        EXPECT_EQ(log, c.meets ? (Log{"Zone Enter Mover", "Mover Enter Zone"}) : Log{});
    }
}

TEST_F(PhysicsTest, DisablingDeactivatingOrDestroyingASideEndsThePairWithOneExit) {
    const Log all = {"Zone Exit Body", "Body Exit Zone", "Avatar Exit Zone"};
    struct Case {
        const char* name;
        std::function<void(engine::World&, engine::Node* zone, engine::Node* avatar)> end;
        Log expected;  // after the frame in which it ended
        std::function<void(engine::Node* zone, engine::Node* avatar)> restore;
    };
    const Case cases[] = {
        {"zone collider disabled",
         [](auto&, auto* z, auto*) { z->template GetComponent<engine::Collider>()->SetEnabled(false); }, all,
         [](auto* z, auto*) { z->template GetComponent<engine::Collider>()->SetEnabled(true); }},
        {"zone deactivated", [](auto&, auto* z, auto*) { z->SetActive(false); }, all,
         [](auto* z, auto*) { z->SetActive(true); }},
        {"capsule disabled",
         [](auto&, auto*, auto* a) {
             // The lambda's parameters are auto, so the type of the node is not known when the
             // lambda is parsed. The word template tells the compiler that the < after
             // GetComponent opens a list of template arguments.
             a->Find("Body")->template GetComponent<engine::Collider>()->SetEnabled(false);
         },
         all,
         [](auto*, auto* a) {
             a->Find("Body")->template GetComponent<engine::Collider>()->SetEnabled(true);
         }},
        // Destroyed at the end of the frame: its own components are skipped from then on.
        {"zone destroyed",
         [](auto& w, auto* z, auto*) { w.Destroy(z); },
         {"Body Stay Zone", "Avatar Stay Zone", "Body Exit Zone", "Avatar Exit Zone"},
         nullptr},
        {"avatar destroyed at once",
         [](auto& w, auto*, auto* a) { w.DestroyImmediate(a); },
         {"Zone Exit Body"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        engine::Node* zone = BuildZone();
        engine::Node* avatar = BuildAvatar({0.5f, 0, 0});
        Steps(2);
        Take();
        c.end(World(), zone, avatar);
        // A whole frame runs before the log is read, so it holds the exits sent inside the call
        // that ended the pair as well as those that come with the frame's end, as for a node given
        // to Destroy. That one still goes through the step, which is why its row lists stays
        // before the exits.
        Steps(1);
        EXPECT_EQ(Take(), c.expected);
        Steps(1);
        EXPECT_TRUE(Take().empty()) << "nothing after the exit";
        // A destroyed node cannot come back, so the rows that destroy one have no restore and end
        // here.
        if (!c.restore) continue;
        c.restore(zone, avatar);
        Steps(1);
        Log again = Take();  // the collider enabled again is numbered anew: its side now comes second
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, (Log{"Avatar Enter Zone", "Body Enter Zone", "Zone Enter Body"})) << "enters again";
    }
    World().UnloadScene();
    // The cases have added, disabled and destroyed colliders and bodies in several orders. Both
    // counts must come back to zero, or something of a node outlived it in the physics.
    EXPECT_EQ(rt.GetPhysics().ColliderCount(), 0u);
    EXPECT_EQ(rt.GetPhysics().BodyCount(), 0u);
}

TEST_F(PhysicsTest, PairEndedInsideTheFirstEnterExitsAtOnceAndTheOtherSideSeesNothing) {
    for (const char* option : {"disableColliderOnEnter", "destroyOtherOnEnter"}) {
        SCOPED_TRACE(option);
        World().UnloadScene();
        Take();
        nlohmann::json zone = nlohmann::json::parse(R"({"name": "Zone", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]}, {"type": "TriggerProbe"}]})");
        // Index 1 is the TriggerProbe in the list above, so the option is set on the zone's probe.
        // The avatar's probes keep theirs off and only listen.
        zone["components"][1][option] = true;
        Build(zone.dump());
        BuildAvatar({0.5f, 0, 0});
        Steps(3);
        // The zone hears the enter first and ends the pair inside that callback. It gets its exit
        // at once, while "Body" and "Avatar", which had not been told of the enter yet, hear
        // neither enter nor exit. The two further steps show that nothing follows.
        EXPECT_EQ(Take(), (Log{"Zone Enter Body", "Zone Exit Body"}));
    }
}

TEST_F(PhysicsTest, TriggerPairsNeedATriggerAndABodyThatIsNotStatic) {
    struct Case {
        const char* name;
        const char* a;  // components of node A, at the origin
        const char* b;  // components of node B, moved onto A after the first step unless it starts there
        bool startsOnA;
        bool reported;
    };
    // With no Rigidbody it counts as static until its node is moved. Two rows use this string for
    // both sides, and only startsOnA differs between them: moved onto A the pair is reported,
    // standing there from the start it is not.
    const char* staticTrigger =
        R"([{"type": "SphereCollider", "isTrigger": true}, {"type": "TriggerProbe"}])";
    const Case cases[] = {
        {"clerk's trigger meets the player's trigger", staticTrigger,
         R"([{"type": "Rigidbody"}, {"type": "SphereCollider", "isTrigger": true}, {"type": "TriggerProbe"}])",
         false, true},
        {"kinematic trigger meets a static solid", R"([{"type": "BoxCollider"}, {"type": "TriggerProbe"}])",
         R"([{"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "SphereCollider", "isTrigger": true},
             {"type": "TriggerProbe"}])",
         false, true},
        {"trigger moved by its transform meets a static trigger", staticTrigger, staticTrigger, false, true},
        {"two static triggers", staticTrigger, staticTrigger, true, false},
        {"two solids", R"([{"type": "BoxCollider"}, {"type": "TriggerProbe"}])",
         R"([{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "TriggerProbe"}])", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        Build(std::string(R"({"name": "A", "components": )") + c.a + "}");
        engine::Node* b = Build(std::string(R"({"name": "B", "position": [)") + (c.startsOnA ? "0.3" : "10") +
                                R"(, 0, 0], "components": )" + c.b + "}");
        Take();  // the exits of the last case's nodes
        Steps(1);
        // Runs for every row. Where B starts on A this sets the position it already has, which
        // must not make it a moving body.
        b->SetPosition({0.3f, 0, 0});
        Steps(2);
        const Log expected = c.reported ? Log{"A Enter B", "B Enter A", "A Stay B", "B Stay A"} : Log{};
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(PhysicsTest, APairThatStaysPutStaysAndAnyChangeToASideIsSeen) {
    // A at the origin (a static trigger), B a trigger moved onto it (a moving body), both at rest.
    struct Case {
        const char* name;
        std::function<void(engine::World&, engine::Node* a, engine::Node* b)> change;
        Log expected;  // in the step after the change
    };
    const Log exits = {"A Exit B", "B Exit A"};
    // A and B have radius 0.5 and stand 0.9 apart. Scaled to 0.1, A reaches 0.05 and the two
    // together 0.55; with B's radius at 0.1 they reach 0.6; with A's centre moved by 5 they are
    // 4.1 apart. In these rows the pair ends though neither node has left its place.
    const Case cases[] = {
        {"nothing changes", [](auto&, auto*, auto*) {}, {"A Stay B", "B Stay A"}},
        {"another node moves", [](auto& w, auto*, auto*) { w.CreateNode("Far")->SetPosition({50, 0, 0}); },
         {"A Stay B", "B Stay A"}},
        {"B is set where it stands", [](auto&, auto*, auto* b) { b->SetPosition(b->Position()); },
         {"A Stay B", "B Stay A"}},
        {"B moves off and back before the step",
         [](auto&, auto*, auto* b) {
             // Only where B stands when the step comes counts: the way out and back in between
             // leaves no exit and no new enter.
             b->SetPosition({10, 0, 0});
             b->SetPosition({0.9f, 0, 0});
         },
         {"A Stay B", "B Stay A"}},
        {"B moves off and a static trigger takes its place",
         [](auto& w, auto*, auto* b) {
             b->SetPosition({10, 0, 0});
             // C lands just where B was and overlaps A, but both are static, so they make no pair.
             // The exits of A and B must come alone, without C being taken for B.
             engine::Node* c = w.CreateNode("C");
             c->SetPosition({0.9f, 0, 0});
             c->AddComponent<engine::SphereCollider>()->isTrigger = true;
             c->AddComponent<TriggerProbe>();
         },
         exits},
        {"A shrinks where it stands", [](auto&, auto* a, auto*) { a->SetLocalScale({0.1f, 1, 0.1f}); }, exits},
        {"A's shape is moved off by its centre",
         [](auto&, auto* a, auto*) { a->template GetComponent<engine::Collider>()->center = {5, 0, 0}; }, exits},
        {"B's sphere shrinks out of reach",
         [](auto&, auto*, auto* b) { b->template GetComponent<engine::SphereCollider>()->radius = 0.1f; }, exits},
        {"both turn solid",
         [](auto&, auto* a, auto* b) {
             // Both have to change: a pair needs only one trigger, so with one of them left as it
             // was the two would still be reported.
             a->template GetComponent<engine::Collider>()->isTrigger = false;
             b->template GetComponent<engine::Collider>()->isTrigger = false;
         },
         exits},
        {"B becomes a part of A", [](auto&, auto* a, auto* b) { b->SetParent(a); }, exits},
        {"a static trigger is placed on B",
         [](auto& w, auto*, auto*) {
             engine::Node* c = w.CreateNode("C");
             // C overlaps B, 0.3 away, and also A, 0.6 away. Only the pair with B is reported, as
             // B has moved and A has not, and the lasting pair of A and B goes on with its stays
             // in the same step.
             c->SetPosition({0.6f, 0, 0});
             c->AddComponent<engine::SphereCollider>()->isTrigger = true;
             c->AddComponent<TriggerProbe>();
         },
         {"B Enter C", "C Enter B", "A Stay B", "B Stay A"}},
    };
    const char* trigger = R"([{"type": "SphereCollider", "isTrigger": true}, {"type": "TriggerProbe"}])";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        engine::Node* a = Build(std::string(R"({"name": "A", "components": )") + trigger + "}");
        engine::Node* b = Build(std::string(R"({"name": "B", "position": [10, 0, 0], "components": )") + trigger + "}");
        Steps(1);
        b->SetPosition({0.9f, 0, 0});  // radii 0.5: they overlap by 0.1
        Steps(3);
        Take();
        c.change(World(), a, b);
        Steps(1);
        EXPECT_EQ(Take(), c.expected);
    }
}

/// Hears only enters, in a base class; its subclass adds nothing.
class EnterOnly : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider*) override { ++enters; }
    int enters = 0;
};
class InheritsEnter : public EnterOnly {};
// The override is private, as members of a class are by default. It is still called through the
// base class, so finding out which callbacks a component has must not depend on whether they can
// be reached from outside.
class PrivateExit : public engine::Component {
    void OnTriggerExit(engine::Collider*) override {}
};

TEST_F(PhysicsTest, TriggerCallbacksGoToTheComponentsWithCodeForThem) {
    using C = engine::Component;
    struct Case {
        const char* name;
        uint8_t calls, expected;
    };
    const Case cases[] = {
        {"nothing", C::TriggersOf<engine::BoxCollider>(), 0},
        {"its own enter", C::TriggersOf<EnterOnly>(), C::kTriggerEnter},
        {"a base's enter", C::TriggersOf<InheritsEnter>(), C::kTriggerEnter},
        {"a private exit", C::TriggersOf<PrivateExit>(), C::kTriggerExit},
        {"all three", C::TriggersOf<TriggerProbe>(), C::kEveryTrigger},
    };
    for (const Case& c : cases) EXPECT_EQ(c.calls, c.expected) << c.name;
    // The subclass still hears its base's enter, once.
    BuildZone()->AddComponent<InheritsEnter>();
    engine::Node* avatar = BuildAvatar({5, 0, 0});
    Steps(1);
    avatar->SetPosition({0.5f, 0, 0});
    Steps(3);
    EXPECT_EQ(World().FindNode("Zone")->GetComponent<InheritsEnter>()->enters, 1);
    // A listener added while a pair lasts hears it from the next step on.
    engine::Node* plain = Build(R"({"name": "Plain", "components": [{"type": "SphereCollider", "isTrigger": true}]})");
    // "Plain" meets the avatar with no one on its node to hear it, so the enter is over before the
    // probe is added. The probe then starts with a stay, and the enter is not sent again for it.
    Steps(2);
    Take();
    plain->AddComponent<TriggerProbe>();
    Steps(1);
    const Log heard = Take();
    // Searches for the one line and does not compare the whole log, because the zone built above
    // and the avatar report their own pair in the same step.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Plain Stay Body"), heard.end());
}

TEST_F(PhysicsTest, BoxFootprintFollowsYawScaleAndOffset) {
    struct Case {
        const char* name;
        float yaw;
        Vec3 scale, center, point;
        bool hit;
    };
    // The points tell a right footprint from a likely wrong one. For 30° the point is 1.8 along
    // the long side, which reaches 2: 1.8 cos 30° = 1.559 and 1.8 sin 30° = 0.9. The mirrored
    // point lies about 1.56 across the box, which reaches only 1 there, so a turn in the wrong
    // direction would swap the two results.
    const Case cases[] = {
        // A 2 × 2 box turned 45° is a diamond reaching √2 along the axes.
        {"45°: along x past the unturned edge", 45, {1, 1, 1}, {0, 0, 0}, {1.3f, 0, 0}, true},
        {"45°: an unturned corner", 45, {1, 1, 1}, {0, 0, 0}, {0.9f, 0, 0.9f}, false},
        {"45°: inside on the diagonal", 45, {1, 1, 1}, {0, 0, 0}, {0.6f, 0, 0.6f}, true},
        {"unturned: the corner", 0, {1, 1, 1}, {0, 0, 0}, {0.9f, 0, 0.9f}, true},
        {"unturned: along x past the edge", 0, {1, 1, 1}, {0, 0, 0}, {1.3f, 0, 0}, false},
        {"scaled 2 in x: stretched along x", 0, {2, 1, 1}, {0, 0, 0}, {1.8f, 0, 0}, true},
        {"scaled 2 in x: not along z", 0, {2, 1, 1}, {0, 0, 0}, {0, 0, 1.3f}, false},
        {"scaled and turned 90°: stretched along z", 90, {2, 1, 1}, {0, 0, 0}, {0, 0, 1.8f}, true},
        {"scaled and turned 90°: no longer along x", 90, {2, 1, 1}, {0, 0, 0}, {1.8f, 0, 0}, false},
        // Turned 30°, the node's +x points to (cos 30°, 0, -sin 30°): the mirror image is outside.
        {"scaled and turned 30°: along its long side", 30, {2, 1, 1}, {0, 0, 0}, {1.559f, 0, -0.9f}, true},
        {"scaled and turned 30°: the mirror image", 30, {2, 1, 1}, {0, 0, 0}, {1.559f, 0, 0.9f}, false},
        {"offset turned 90° with the node", 90, {1, 1, 1}, {2, 0, 0}, {0, 0, -2}, true},
        {"offset not applied unturned", 90, {1, 1, 1}, {2, 0, 0}, {2, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        nlohmann::json box = {{"name", "Box"},
                              {"rotation", {0, c.yaw, 0}},
                              {"scale", {c.scale.x, c.scale.y, c.scale.z}},
                              {"components",
                               {{{"type", "BoxCollider"},
                                 {"size", {2, 1, 2}},
                                 {"center", {c.center.x, c.center.y, c.center.z}}}}}};
        Build(box.dump());
        Steps(1);
        // The tiny sphere stands in for a point, and the mask with all bits set lets any layer
        // through. As the box is the only collider in the scene, the number of hits alone says
        // whether the point is inside.
        const auto hits = engine::Physics().OverlapSphere(c.point, 0.02f, ~0u);
        EXPECT_EQ(hits.size(), c.hit ? 1u : 0u);
    }
}

TEST_F(PhysicsTest, OverlapQueriesKeepTheLayersOfTheMaskTriggersIncluded) {
    // The layers get their names before the scene that uses them is built and before the masks
    // below are made from the same names.
    for (const char* name : {"Guest", "Player"}) engine::layers::Register(name);
    Build(R"({"name": "Scene", "children": [
        {"name": "Guest1", "layer": "Guest", "components": [{"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Guest2", "layer": "Guest", "position": [3, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Player", "layer": "Player", "position": [1.5, 0, 0],
         "components": [{"type": "Rigidbody"}, {"type": "CapsuleCollider", "radius": 0.5}]},
        {"name": "Plain", "position": [0, 0, 2], "components": [{"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Far", "layer": "Guest", "position": [10, 0, 0], "components": [{"type": "SphereCollider"}]}]})");
    Steps(1);
    const unsigned guests = engine::layers::Mask({"Guest"});
    const unsigned people = engine::layers::Mask({"Guest", "Player"});
    const unsigned guestsAndDefault = engine::layers::Mask({"Guest", "Default"});
    const engine::Quat none{1, 0, 0, 0};
    const engine::Quat turned = engine::EulerDegrees({0, 90, 0});
    auto& physics = engine::Physics();
    struct Case {
        const char* name;
        std::vector<engine::Collider*> hits;
        std::vector<std::string> expected;
    };
    // The queries run while this table is being filled, so they see the scene as built, before
    // Guest1 is moved further down. The plain sphere begins at z = 1.5: the first capsule ends at
    // 1.2 + 0.4 = 1.6 and meets it, the second at 0.9 + 0.4 = 1.3 and does not.
    const Case cases[] = {
        {"box, guests", physics.OverlapBox({1.5f, 0, 0}, {2, 1, 0.6f}, none, guests), {"Guest1", "Guest2"}},
        {"box, guests and player",
         physics.OverlapBox({1.5f, 0, 0}, {2, 1, 0.6f}, none, people),
         {"Guest1", "Guest2", "Player"}},
        {"box turned 90° lies along x",
         physics.OverlapBox({1.5f, 0, 0}, {0.1f, 1, 3}, turned, ~0u),
         {"Guest1", "Guest2", "Player"}},
        {"unturned, the same box lies along z",
         physics.OverlapBox({0, 0, 0}, {0.1f, 1, 3}, none, ~0u),
         {"Guest1", "Plain"}},
        {"capsule reaching the plain sphere",
         physics.OverlapCapsule({0, 0, -1}, {0, 0, 1.2f}, 0.4f, guestsAndDefault),
         {"Guest1", "Plain"}},
        {"capsule ending short of it",
         physics.OverlapCapsule({0, 0, -1}, {0, 0, 0.9f}, 0.4f, guestsAndDefault),
         {"Guest1"}},
        {"upright capsule is a circle",
         physics.OverlapCapsule({3, 0, 0}, {3, 2, 0}, 0.1f, guests),
         {"Guest2"}},
        {"empty mask", physics.OverlapBox({1.5f, 0, 0}, {20, 1, 20}, none, 0u), {}},
    };
    // The names are expected in the order of the scene and not by place: Player comes last though
    // it stands between the two guests.
    for (const Case& c : cases) EXPECT_EQ(Names(c.hits), c.expected) << c.name;

    // A collider without a Rigidbody follows its node from the next step on.
    World().FindNode("Guest1")->SetPosition({0, 0, -5});
    Steps(1);
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, -5}, 0.1f, guests)), (std::vector<std::string>{"Guest1"}));
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f, guests).empty());
}

TEST_F(PhysicsTest, DynamicBodyWritesItsPositionBackAndFollowsATeleport) {
    // The mover carries a solid sphere and, on a child, a trigger: queries find both where it went.
    engine::Node* parent = Build(R"({"name": "Parent", "position": [10, 0, 5], "children": [
        {"name": "Mover", "position": [0, 0.7, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}],
         "children": [{"name": "Reach", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]}]}]})");
    engine::Node* mover = parent->Find("Mover");
    auto* rb = mover->GetComponent<engine::Rigidbody>();
    auto& physics = engine::Physics();
    const std::vector<std::string> both = {"Mover", "Reach"};
    // No step has run yet, so the colliders must be in place as soon as the scene is built, and at
    // the world position that includes the parent's offset, (10, 0, 5).
    EXPECT_EQ(Names(physics.OverlapSphere({10, 0, 5}, 0.05f, ~0u)), both);
    rb->SetVelocity({1, 3, 2});  // y is ignored
    Steps(50);
    // World coordinates: after one second the mover has gone from (10, 5) to (11, 7) in x and z.
    // The parent stays where it is, so writing back has to allow for its offset. The height of 0.7
    // is the node's own and must survive, since the physics works on the floor plane.
    const Vec3 p = mover->Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.7f, 1e-5f);
    EXPECT_NEAR(p.z, 7.0f, 1e-3f);
    EXPECT_EQ(rb->Velocity(), Vec3(1, 0, 2));
    EXPECT_EQ(Names(physics.OverlapSphere({11, 0, 7}, 0.05f, ~0u)), both);
    EXPECT_TRUE(physics.OverlapSphere({10, 0, 5}, 0.05f, ~0u).empty());
    // The body was last at (11, 7) and has to take over the node's new place before it moves on.
    // The speed is kept, so one step later it is at (0.02, 0.04); without taking over, the step
    // would write the old place back to the node.
    mover->SetPosition({0, 0.7f, 0});
    Steps(1);
    EXPECT_NEAR(mover->Position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(mover->Position().z, 0.04f, 1e-4f);
    EXPECT_EQ(Names(physics.OverlapSphere({0.02f, 0, 0.04f}, 0.05f, ~0u)), both);
    EXPECT_TRUE(physics.OverlapSphere({11, 0, 7}, 0.05f, ~0u).empty());
}

TEST_F(PhysicsTest, DisablingARigidbodyGivesItsCollidersBodiesOfTheirOwnAndEnablingTakesThemBack) {
    engine::Node* avatar = BuildAvatar({0, 0, 0});
    auto* rb = avatar->GetComponent<engine::Rigidbody>();
    auto* capsule = avatar->Find("Body")->GetComponent<engine::Collider>();
    // The capsule is on the child "Body" and the Rigidbody on its parent, so the attachment is
    // found up the tree and not just on the collider's own node.
    EXPECT_EQ(capsule->AttachedRigidbody(), rb);
    rb->SetEnabled(false);
    EXPECT_EQ(capsule->AttachedRigidbody(), nullptr);
    // The count is zero while the query below still finds the capsule, so a collider standing on
    // its own is not counted as a body here.
    EXPECT_EQ(rt.GetPhysics().BodyCount(), 0u);
    EXPECT_EQ(engine::Physics().OverlapSphere({0, 0, 0}, 0.1f, ~0u).size(), 1u)
        << "the capsule is still there";
    rb->SetEnabled(true);
    EXPECT_EQ(capsule->AttachedRigidbody(), rb);
    // Set after enabling, so the step tests the Rigidbody as it is after coming back: 1 unit/s for
    // 0.02 s must move the avatar's node by 0.02.
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(avatar->Position().x, 0.02f, 1e-4f);
    EXPECT_EQ(engine::Physics().OverlapSphere({0.02f, 0, 0}, 0.01f, ~0u).size(), 1u)
        << "the capsule rode along";
}

}  // namespace
