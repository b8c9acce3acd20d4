// Tweens: end values and completion, eases, loops, kills, targets that die, rotation modes
// and kills made from inside callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/scene/component.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Quat;
using engine::RotateMode;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// An empty component for value tweens to hang on, so that a case can destroy a component while its
// node lives on, or destroy the node and take the component with it.
class Probe : public engine::Component {};

/// Degrees between a rotation and a pure turn about y.
float OffYaw(Quat rRotation, float rYawDegrees) {
    // Comparing whole orientations keeps the checks independent of which Euler triple a rotation
    // reads back as: a yaw of 270 and a yaw of -90 face the same way.
    return engine::AngleBetween(rRotation, engine::EulerDegrees({0, rYawDegrees, 0}));
}

// GoogleTest builds a new fixture for each TEST_F, so a test starts with its own runtime and no
// tweens. The cases inside one test share that runtime, which is why the loops below either check
// that the manager is empty or call KillAll before the next case.
class TweenTest : public ::testing::Test {
protected:
    TweenManager& Tw() { return rt.Tweens(); }
    Node* NewNode(const char* rName, Node* rParent = nullptr) {
        return rt.GetWorld().CreateNode(rName, rParent);
    }
    // Drives the tween manager directly instead of running frames, so time moves by exactly rDt
    // per call. The world's EndOfFrame is not part of it: a test that wants pending destructions
    // carried out has to call that itself.
    void Step(float rDt, int rTimes = 1) {
        for (int i = 0; i < rTimes; ++i) Tw().Update(rDt);
    }
    void DestroyNow(engine::Object* rObject) {
        rt.GetWorld().Destroy(rObject);
        rt.GetWorld().EndOfFrame();
    }

    engine::Runtime rt;
};

// Runs one loop over tweens of different value types by hiding the type behind two functions: make
// starts the tween, read turns its result into a Vec4. The loop stops one update short of the end,
// checks that nothing has completed, then takes the last step.
TEST_F(TweenTest, ReachesTheExactEndValueAndCompletesOnceOnTheUpdateItsTimeIsUp) {
    struct Case {
        const char* name;
        // The last argument is a sink for the value tweens, whose setters keep a reference to it.
        // It must therefore outlive the tween; the node tweens ignore it.
        std::function<TweenHandle(TweenManager&, Node*, float, Vec4&)> make;
        // Pads smaller results with zeros, so that the same four component checks fit a float, a
        // vector, a colour and an angle.
        std::function<Vec4(Node*, const Vec4&)> read;
        Vec4 end;
        float tolerance;  // 0: bit-exact
    };
    const std::vector<Case> cases = {
        {"move",
         [](TweenManager& t, Node* n, float d, Vec4&) {
             // A world position passes through the parent's turn and scale when it is read back,
             // so this case allows a little rounding, while the local move below has to match
             // exactly.
             return t.Move(n, {1, 2, 3}, d);
         },
         [](Node* n, const Vec4&) { return Vec4(n->Position(), 0); },
         {1, 2, 3, 0},
         1e-4f},
        {"move local",
         [](TweenManager& t, Node* n, float d, Vec4&) {
             return t.MoveLocal(n, {1, 2, 3}, d);
         },
         [](Node* n, const Vec4&) { return Vec4(n->LocalPosition(), 0); },
         {1, 2, 3, 0},
         0},
        {"rotate",
         [](TweenManager& t, Node* n, float d, Vec4&) { return t.Rotate(n, Vec3(20, -60, 30), d); },
         [](Node* n, const Vec4&) {
             // Reduces the rotation to its angle from the target, in degrees. The expected end is
             // then 0 and the tolerance is a tenth of a degree.
             return Vec4(engine::AngleBetween(n->Rotation(), engine::EulerDegrees({20, -60, 30})), 0, 0, 0);
         },
         {0, 0, 0, 0},
         0.1f},
        {"rotate local, full angles",
         [](TweenManager& t, Node* n, float d, Vec4&) {
             // 450 degrees is one full turn plus 90, so the node has to finish at a local yaw of
             // 90.
             return t.RotateLocal(n, Vec3(0, 450, 0), d, RotateMode::FullAngles);
         },
         [](Node* n, const Vec4&) { return Vec4(OffYaw(n->LocalRotation(), 90), 0, 0, 0); },
         {0, 0, 0, 0},
         0.1f},
        {"scale",
         [](TweenManager& t, Node* n, float d, Vec4&) { return t.Scale(n, 2.5f, d); },
         [](Node* n, const Vec4&) { return Vec4(n->LocalScale(), 0); },
         {2.5f, 2.5f, 2.5f, 0},
         0},
        {"float",
         [](TweenManager& t, Node*, float d, Vec4& s) {
             return t.Value(0.0f, 5.0f, d, [&s](float v) { s.x = v; });
         },
         [](Node*, const Vec4& s) { return s; },
         {5, 0, 0, 0},
         0},
        {"vec2",
         [](TweenManager& t, Node*, float d, Vec4& s) {
             return t.Value(Vec2(0), Vec2(3, -4), d, [&s](Vec2 v) { s = Vec4(v, 0, 0); });
         },
         [](Node*, const Vec4& s) { return s; },
         {3, -4, 0, 0},
         0},
        {"vec3",
         [](TweenManager& t, Node*, float d, Vec4& s) {
             return t.Value(Vec3(1), Vec3(0.3f, 7, -2), d, [&s](Vec3 v) { s = Vec4(v, 0); });
         },
         [](Node*, const Vec4& s) { return s; },
         {0.3f, 7, -2, 0},
         0},
        {"color",
         [](TweenManager& t, Node*, float d, Vec4& s) {
             return t.Value(Color{0, 0, 0, 0}, Color{1, 0.3f, 0.7f, 0.9f}, d,
                            [&s](Color c) { s = Vec4(c.r, c.g, c.b, c.a); });
         },
         [](Node*, const Vec4& s) { return s; },
         {1, 0.3f, 0.7f, 0.9f},
         0},
    };
    // A turned, scaled and moved parent, so that world and local values differ.
    Node* parent = NewNode("parent");
    parent->SetPosition({10, 0, -3});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vec3(2));
    const float duration = 0.7f, dt = 0.1f;
    int expectedUpdates = 0;  // elapsed time summed in float, as the manager does
    // Gives 7 here: after six steps the sum is about 0.6, still below 0.7, and the seventh reaches
    // the end. Adding 0.1f repeatedly rounds, so dividing duration by dt could give a count that
    // is off by one.
    for (float elapsed = 0; elapsed < duration; elapsed += dt) ++expectedUpdates;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = NewNode("n", parent);
        // Declared ahead of the tween because the value setters write to it by reference, and made
        // anew for each case so that no earlier result can pass for this one.
        Vec4 sink(0);
        int completions = 0, updates = 0;
        TweenHandle h =
            c.make(Tw(), n, duration, sink).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
        EXPECT_TRUE(h.IsActive());
        // One update short of the end: the tween must still be running, which pins completion to
        // the very next step rather than to some step before it.
        Step(dt, expectedUpdates - 1);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(h.IsActive());
        Step(dt);
        EXPECT_EQ(completions, 1);
        // OnUpdate has to run once per Update, the finishing one included.
        EXPECT_EQ(updates, expectedUpdates);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(Tw().ActiveCount(), 0);
        const Vec4 got = c.read(n, sink);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.end[i], c.tolerance) << "component " << i;
        // Further updates after the end would expose a tween that completes twice or goes on
        // calling OnUpdate.
        Step(dt, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(updates, expectedUpdates);
    }
}

// Runs from 2 to 6 rather than 0 to 1, so a result is right only if the eased progress is mapped
// onto the range: OutQuad at t 0.5 gives 0.75, hence 2 + 4 * 0.75 = 5.
TEST_F(TweenTest, EasesShapeTheProgressAndOutQuadIsTheDefault) {
    // kS sets how far the back eases overshoot. InBack at t 0.2 gives about -0.046, so the value
    // drops to about 1.81, below its start; eased progress must not be clamped to 0..1.
    constexpr float kPi = 3.14159265f, kS = 1.70158f;
    struct Case {
        // When empty, SetEase is not called at all, so the first case tests the manager's own
        // default against the OutQuad curve.
        std::optional<Ease> ease;  // none: the default
        std::function<float(float)> curve;
    };
    const std::vector<Case> cases = {
        {std::nullopt, [](float t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::OutQuad, [](float t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::Linear, [](float t) { return t; }},
        {Ease::InQuad, [](float t) { return t * t; }},
        {Ease::InOutQuad, [](float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {Ease::OutCubic, [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }},
        {Ease::InBack, [=](float t) { return t * t * ((kS + 1) * t - kS); }},
        {Ease::OutBack, [=](float t) { return 1 + (t - 1) * (t - 1) * ((kS + 1) * (t - 1) + kS); }},
        {Ease::OutSine, [=](float t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, [=](float t) { return (1 - std::cos(t * kPi)) / 2; }},
    };
    for (const Case& c : cases) {
        // The tween lasts one second, so a single step of t seconds puts its progress at t.
        for (float t : {0.2f, 0.5f, 0.8f}) {
            SCOPED_TRACE(testing::Message()
                         << "ease " << (c.ease ? static_cast<int>(*c.ease) : -1) << " t " << t);
            float value = 0;
            TweenHandle h = Tw().Value(2.0f, 6.0f, 1.0f, [&](float v) { value = v; });
            if (c.ease) h.SetEase(*c.ease);
            Step(t);
            EXPECT_NEAR(value, 2 + 4 * c.curve(t), 1e-5f);
            // The tween is still unfinished and its setter refers to the local value, which goes
            // out of scope here. Without the kill, the next iteration's step would write through a
            // dangling reference.
            Tw().KillAll();
        }
    }
}

// One loop takes a second and moves world x from 1 to 2. At 1.25 s a restarting tween is a quarter
// into its second pass, at 1.25, while a yoyo is on its way back, at 1.75. An even number of yoyo
// loops ends at the start, an odd number at the target.
TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // The time in seconds of a check in the middle of a later loop, and the world x expected
        // then.
        float sampleAt, sampleX;
        // The total time of all loops, and where the node must rest once they are done.
        float endAt, endX;
    };
    const std::vector<Case> cases = {
        {"restart x2", 2, LoopType::Restart, 1.25f, 1.25f, 2.0f, 2.0f},
        {"yoyo x2 returns to the start", 2, LoopType::Yoyo, 1.25f, 1.75f, 2.0f, 1.0f},
        {"yoyo x3", 3, LoopType::Yoyo, 2.25f, 1.25f, 3.0f, 2.0f},
    };
    // A quarter is exact in binary, so the summed times below hit the sample and end times without
    // drift.
    const float dt = 0.25f;
    Node* parent = NewNode("parent");
    parent->SetPosition({5, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = NewNode("n", parent);
        n->SetPosition({1, 0, 0});  // the world start, read when the tween starts
        int completions = 0;
        Tw().Move(n, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        float time = 0;
        for (; time < c.sampleAt; time += dt) Step(dt);
        EXPECT_NEAR(n->Position().x, c.sampleX, 1e-5f);
        // Stops one step before endAt: from 1.25 with an end at 2 it takes two steps and leaves
        // time at 1.75. The loop boundary at 1 s has been crossed by then, so this also shows that
        // passing from one loop to the next is not a completion.
        for (; time + dt < c.endAt; time += dt) Step(dt);
        EXPECT_EQ(completions, 0);
        Step(dt);
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(n->Position().x, c.endX);
    }
}

// A loop count of -1 repeats without end. The tween is watched for about fifty round trips, both
// for a false completion and for drift in its position.
TEST_F(TweenTest, EndlessLoopNeverCompletes) {
    Node* n = NewNode("n");
    int completions = 0;
    TweenHandle h =
        Tw().Move(n, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
    // Both start at the wrong end of the range, so that the sampled positions must move them to 0
    // and 1.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 402; ++i) {  // 100.5 s
        Step(0.25f);
        lowest = std::min(lowest, n->Position().x);
        highest = std::max(highest, n->Position().x);
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(Tw().ActiveCount(), 1);
    // A round trip takes 2 s, so 100.5 s leaves half a second of a forward pass, which is x 0.5.
    EXPECT_NEAR(n->Position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
    // Kill without an argument does not complete the tween, so the count has to stay at zero
    // afterwards.
    h.Kill();
    Step(0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 0);
}

// A plain kill leaves the value where the last update put it. Kill(true) sets the value the last
// loop would have ended on and reports one completion: with two yoyo loops that is 0, the start,
// not the target 1.
TEST_F(TweenTest, KillEndsWithoutCompletingUnlessAskedToComplete) {
    struct Case {
        const char* name;
        int loops;
        float killAfter;  // seconds of updates before the kill
        bool complete;
        float value;  // -1: never set
        int completions;
    };
    const std::vector<Case> cases = {
        {"kill", 1, 0.5f, false, 0.5f, 0},
        {"kill and complete", 1, 0.5f, true, 1.0f, 1},
        {"kill and complete after two yoyo loops ends at the start", 2, 0.5f, true, 0.0f, 1},
        {"kill before it starts", 1, 0, false, -1.0f, 0},
        {"kill and complete before it starts", 1, 0, true, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completions = 0, sets = 0;
        TweenHandle h = Tw().Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v, ++sets; })
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, LoopType::Yoyo)
                            .OnComplete([&] { ++completions; });
        // At zero no update is run, not even one of length 0, so the tween is killed before it has
        // started and a plain kill leaves value at -1.
        if (c.killAfter > 0) Step(c.killAfter);
        h.Kill(c.complete);
        EXPECT_FALSE(h.IsActive());
        // Read after the kill, so a final set made by Kill(true) is included; the steps that
        // follow must add none.
        const int setsAtKill = sets;
        // Two seconds, as long as both loops together, so a tween that survived the kill would
        // show itself.
        Step(0.25f, 8);
        EXPECT_EQ(sets, setsAtKill);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completions, c.completions);
        h.Kill(true);  // ended already: nothing more
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(Tw().ActiveCount(), 0);
    }
}

// Node tweens belong to the node they move, while a value tween has a target only if one is
// passed. KillTarget has to find both kinds and leave the tween on b running.
TEST_F(TweenTest, KillTargetEndsTheTweensOfThatTargetOnly) {
    Node* a = NewNode("a");
    Node* b = NewNode("b");
    float value = 0;
    TweenHandle move = Tw().Move(a, {1, 0, 0}, 1.0f);
    TweenHandle scale = Tw().Scale(a, 2.0f, 1.0f);
    // The last argument ties this tween to a; its setter by itself says nothing about the node.
    TweenHandle other = Tw().Value(
        0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, a);
    TweenHandle kept = Tw().Move(b, {1, 0, 0}, 1.0f);
    Step(0.25f);
    Tw().KillTarget(a);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tw().ActiveCount(), 1);
    // The node stays where the last update left it; killing neither rewinds nor finishes the move.
    const Vec3 at = a->Position();
    Step(0.25f);
    EXPECT_EQ(a->Position(), at);
    // Half way through, the default OutQuad has reached 0.75, so the strict bound holds. A linear
    // move would be at exactly 0.5 and fail it.
    EXPECT_GT(b->Position().x, 0.5f);
    EXPECT_FALSE(TweenHandle().IsActive());
}

// The delay comes on top of the duration: the tween waits 0.5 s, runs 1 s and completes at 1.5 s.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Node* n = NewNode("n");
    int completions = 0;
    Tw().Move(n, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Step(0.25f);
    EXPECT_EQ(n->Position().x, 0.0f);
    n->SetPosition({2, 0, 0});  // moved while the tween waits
    Step(0.5f);                 // the delay ends a quarter in: starts from 2, runs the rest
    // At 0.75 s the tween has run for a quarter of its time, so x is 2 + 0.25 * (4 - 2) = 2.5. Had
    // the start been read when the tween was made, x would be 1.
    EXPECT_FLOAT_EQ(n->Position().x, 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(n->Position().x, 3.5f);
    EXPECT_EQ(completions, 0);
    Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(n->Position().x, 4.0f);
}

// The tween's target goes away in different ways: directly, with its parent, as a component, or
// with the component's node. In each case the tween must end without another set and without
// completing.
TEST_F(TweenTest, TweenWhoseTargetIsDestroyedEndsQuietly) {
    struct Case {
        const char* name;
        bool valueTween;  // else a node move of the child
        // destroyParent is looked at before destroyComponent, and with neither set the node itself
        // is destroyed. endFrame says whether the destruction is carried out before the next tween
        // update.
        bool destroyParent, destroyComponent, endFrame;
    };
    const std::vector<Case> cases = {
        {"node destroyed", false, false, false, true},
        {"parent destroyed", false, true, false, true},
        {"node destroyed, end of frame not reached yet", false, false, false, false},
        {"value target component destroyed", true, false, true, true},
        {"value target's node destroyed", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = NewNode("parent");
        Node* n = NewNode("n", parent);
        auto* probe = n->AddComponent<Probe>();
        int completions = 0, sets = 0;
        TweenHandle h = c.valueTween ? Tw().Value(
                                           0.0f, 1.0f, 1.0f, [&](float) { ++sets; }, probe)
                                     : Tw().Move(n, {3, 0, 0}, 1.0f);
        h.OnComplete([&] { ++completions; });
        // Lets the tween start and apply a value first, so the case covers a running tween and not
        // one that is still waiting.
        Step(0.25f);
        // The casts give the branches a common type, which the conditional operator needs for
        // pointers to different classes.
        engine::Object* victim = c.destroyParent      ? static_cast<engine::Object*>(parent)
                                 : c.destroyComponent ? static_cast<engine::Object*>(probe)
                                                      : n;
        rt.GetWorld().Destroy(victim);
        if (c.endFrame) rt.GetWorld().EndOfFrame();
        const int setsAtDestroy = sets;
        // Once EndOfFrame has carried out the destruction, n must not be read. Its position is
        // therefore taken, and compared further down, only while the destruction is pending.
        const Vec3 at = c.endFrame ? Vec3(0) : n->Position();
        Step(0.25f, 8);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(sets, setsAtDestroy);
        EXPECT_EQ(Tw().ActiveCount(), 0);
        if (!c.endFrame) {
            EXPECT_EQ(n->Position(), at);
        }
        h.Kill(true);  // the target is gone: still no completion
        EXPECT_EQ(completions, 0);
        // Carries out the destruction that one case leaves pending, so it does not spill into the
        // next case.
        rt.GetWorld().EndOfFrame();
    }
}

// With a linear ease over one second, at is both the time and the progress. Going to 270 the
// shortest way is a turn of -90, so half way is -45; through the full angles it is 135.
TEST_F(TweenTest, RotationGoesTheShortestWayOrThroughTheFullAngles) {
    struct Case {
        const char* name;
        RotateMode mode;
        bool asQuat, local;
        // The start yaw is local, and toYaw is local or world as the flag says, but the result is
        // checked in world space. Under a parent at 90, a local turn to 180 is half way at 90, so
        // the world yaw is 180; a world turn to 180 starts at 90 and is half way at 135.
        float parentYaw, startYaw, toYaw, at, expectedWorldYaw;
    };
    const auto full = RotateMode::FullAngles, shortest = RotateMode::Shortest;
    const std::vector<Case> cases = {
        {"full 0→360, a quarter in", full, false, false, 0, 0, 360, 0.25f, 90},
        {"full 0→360, half way", full, false, false, 0, 0, 360, 0.5f, 180},
        {"full 0→360, three quarters", full, false, false, 0, 0, 360, 0.75f, 270},
        {"shortest 0→360 does not turn", shortest, false, false, 0, 0, 360, 0.5f, 0},
        {"shortest 0→270 turns back", shortest, false, false, 0, 0, 270, 0.5f, -45},
        {"full 0→270 turns forward", full, false, false, 0, 0, 270, 0.5f, 135},
        {"shortest to a quat", shortest, true, false, 0, 0, 270, 0.5f, -45},
        {"full to a quat", full, true, false, 0, 0, 270, 0.5f, 135},
        {"world under a turned parent", shortest, false, false, 90, 0, 180, 0.5f, 135},
        {"local under a turned parent", full, false, true, 90, 0, 180, 0.5f, 180},
        // A turn of -720 reads back as a hair below 360: it still counts as 0.
        {"full 0→360 from a rotation read as 360", full, false, false, 0, -720, 360, 0.25f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = NewNode("parent");
        parent->SetLocalEulerAngles({0, c.parentYaw, 0});
        Node* n = NewNode("n", parent);
        n->SetLocalEulerAngles({0, c.startYaw, 0});
        const Vec3 euler(0, c.toYaw, 0);
        // Built from the same angles, so both overloads aim at the same orientation. A quaternion
        // holds no count of turns, so only the mode decides which way round the node goes.
        const Quat q = engine::EulerDegrees(euler);
        TweenHandle h =
            c.local
                ? (c.asQuat ? Tw().RotateLocal(n, q, 1.0f, c.mode) : Tw().RotateLocal(n, euler, 1.0f, c.mode))
                : (c.asQuat ? Tw().Rotate(n, q, 1.0f, c.mode) : Tw().Rotate(n, euler, 1.0f, c.mode));
        h.SetEase(Ease::Linear);
        Step(c.at);
        EXPECT_LT(OffYaw(n->Rotation(), c.expectedWorldYaw), 0.1f);
        // The tween was stopped part way, so it has to be removed before the next case.
        Tw().KillAll();
    }
}

// Both tweens last 0.5 s and are due on the same update, so the order in which they are made
// decides who runs first. A tween killed before its turn must neither set a value nor complete;
// one that has already completed keeps its single completion.
TEST_F(TweenTest, KillingFromInsideOnCompleteOfAnotherTweenIsSafe) {
    enum class Action { KillOther, KillAll, KillTargetOfOther };
    struct Case {
        const char* name;
        bool killerFirst;
        Action action;
    };
    const std::vector<Case> cases = {
        {"kill a later tween", true, Action::KillOther},
        {"kill an earlier tween, already completed", false, Action::KillOther},
        {"kill all", true, Action::KillAll},
        {"kill a later tween's target", true, Action::KillTargetOfOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* otherTarget = NewNode("other");
        int otherCompletions = 0, otherSets = 0, madeSets = 0;
        float made = -1;
        // Declared before the callbacks, which hold them by reference. In the killer-first cases
        // other is still empty when the killer is made and is filled in before the update that
        // uses it.
        TweenHandle killer, other, fresh;
        auto makeKiller = [&] {
            killer = Tw().Value(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] {
                if (c.action == Action::KillOther) other.Kill();
                if (c.action == Action::KillAll) Tw().KillAll();
                if (c.action == Action::KillTargetOfOther) Tw().KillTarget(otherTarget);
                // Made after the kill in the same callback, so KillAll must end the tweens that
                // exist at that moment and not this newer one.
                fresh = Tw().Value(0.0f, 1.0f, 1.0f, [&](float v) { made = v, ++madeSets; })
                            .SetEase(Ease::Linear);
            });
        };
        auto makeOther = [&] {
            other = Tw().Value(
                            0.0f, 1.0f, 0.5f, [&](float) { ++otherSets; }, otherTarget)
                        .OnComplete([&] { ++otherCompletions; });
        };
        if (c.killerFirst) {
            makeKiller();
            makeOther();
        } else {
            makeOther();
            makeKiller();
        }
        Step(0.5f);  // both would complete on this update
        EXPECT_FALSE(killer.IsActive());
        EXPECT_FALSE(other.IsActive());
        EXPECT_EQ(otherCompletions, c.killerFirst ? 0 : 1);
        EXPECT_EQ(otherSets, c.killerFirst ? 0 : 1);
        EXPECT_TRUE(fresh.IsActive());
        EXPECT_EQ(madeSets, 0);  // made inside a callback: starts on the next update
        // The remaining tween is fresh; the killer and the other one must be out of the count
        // already.
        EXPECT_EQ(Tw().ActiveCount(), 1);
        Step(0.25f);
        // A quarter, not three quarters: the 0.5 s of the update that created the tween is not
        // counted towards it.
        EXPECT_FLOAT_EQ(made, 0.25f);
        EXPECT_EQ(otherCompletions, c.killerFirst ? 0 : 1);
        Tw().KillAll();
    }
}

// An update first sets the value, then calls OnUpdate, then completes. A kill from OnUpdate
// therefore leaves the new value in place but still prevents the completion, even on the update
// that reached the end, where value is 1 and completions is 0.
TEST_F(TweenTest, KillingItselfFromOnUpdate) {
    struct Case {
        const char* name;
        float duration;
        bool complete;
        float value;
        int completions;
    };
    const std::vector<Case> cases = {
        {"kill", 1.0f, false, 0.25f, 0},
        {"kill and complete", 1.0f, true, 1.0f, 1},
        {"kill on the update it would complete", 0.25f, false, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completions = 0, updates = 0;
        // Declared on its own line because the callback captures it by reference; it is assigned
        // before the first update calls OnUpdate.
        TweenHandle h;
        h = Tw().Value(0.0f, 1.0f, c.duration, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .OnUpdate([&] {
                    ++updates;
                    h.Kill(c.complete);
                })
                .OnComplete([&] { ++completions; });
        Step(0.25f, 4);
        EXPECT_FALSE(h.IsActive());
        // Kill(true) sets the end value and completes but must not call OnUpdate again, which
        // would re-enter this callback.
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

}  // namespace
