// The small behaviours and helpers: a mover that turns at its ends, a spinner, the hand's
// gesture keys, planar math, arcs of debug lines, scene paths, the frame-rate display.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/fx/debug_draw.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "game/effects/auto_move.h"
#include "game/effects/auto_rotate.h"
#include "game/effects/draw_gizmos.h"
#include "game/effects/draw_tool.h"
#include "game/effects/fps_display.h"
#include "game/effects/hand_animations.h"
#include "game/effects/hand_rig.h"
#include "game/effects/math_tool.h"
#include "game/effects/path_util.h"
#include "game/effects/zip_util.h"
#include "test_support.h"

// Checks effect components and static helpers by driving them and reading back the state they
// leave. Component tests build a node tree from JSON through the shared fixture and advance it
// with Frame or Run; helper tests make a bare engine::Runtime and call the static functions
// directly. DebugDraw is reached through static calls rather than through a runtime, so the tests
// that count its lines clear it first. The class here only forwards to PathUtil::GetGameObjectPath
// for the path test.
class PathUtilAccess {
public:
    static std::string Path(const engine::Node* n) { return PathUtil::GetGameObjectPath(n); }
};

namespace {

constexpr float kPi = 3.14159265f;

TEST_F(GameTest, AutoMoveTwoUnitsAtOneUnitASecondTurnsAboutEveryTwoSecondsNearEachEnd) {
    // Body is the child that moves; From and To are its siblings, so the two ends stay put while
    // it travels between them.
    engine::Node* root = Build(R"({ "name": "Cart", "components": [
        { "type": "AutoMove", "oriPos": "From", "desPos": "To", "moveSpeed": 1 } ],
        "children": [ { "name": "Body" }, { "name": "From", "position": [0, 0, 0] },
                      { "name": "To", "position": [2, 0, 0] } ] })");
    auto* mover = root->GetComponent<AutoMove>();
    Frame();
    ASSERT_EQ(mover->Target(), root->FindChild("Body"));
    std::vector<double> turns;
    std::vector<float> turnX;
    bool heading = mover->MovingToDes();
    // 840 frames at 120 a second make 7 s, which covers the turns due near 1.9, 3.7 and 5.5 s, the
    // three that the assertion below asks for.
    for (int i = 0; i < 120 * 7; ++i) {
        Frame();
        // A turn is noticed as a flip of the flag after a frame, so the recorded position can be
        // off by about one frame's travel, 1/120 of a unit. The 0.01 tolerance on turnX allows for
        // that.
        if (mover->MovingToDes() != heading) {
            heading = mover->MovingToDes();
            turns.push_back(rt.GetTime().time);
            turnX.push_back(mover->Target()->Position().x);
        }
    }
    ASSERT_GE(turns.size(), 3u);
    // The first turn 0.1 before the far end, then every 1.8 s (0.1 short at each end).
    EXPECT_NEAR(turns[0], 1.9, 0.02);
    EXPECT_NEAR(turns[1] - turns[0], 1.8, 0.02);
    EXPECT_NEAR(turnX[0], 1.9f, 0.01f);
    EXPECT_NEAR(turnX[1], 0.1f, 0.01f);
    // After several turns the body must still lie strictly between the ends, which an overshoot
    // would break.
    EXPECT_GT(mover->Target()->Position().x, 0.0f);
    EXPECT_LT(mover->Target()->Position().x, 2.0f);
}

TEST_F(GameTest, AutoRotateAtNinetyAboutForwardTurnsMinusNinetyDegreesASecond) {
    engine::Node* fan = Build(R"({ "name": "Fan", "components": [
        { "type": "AutoRotate", "rotateSpeed": 90, "axis": "Forward" } ] })");
    Run(0.5);  // 60 frames
    const engine::Vec3 right = fan->Right();
    // −45° about +z takes +x towards −y.
    EXPECT_NEAR(right.x, std::cos(kPi / 4), 1e-3f);
    EXPECT_NEAR(right.y, -std::sin(kPi / 4), 1e-3f);
    // A turn about forward leaves forward where it was; a spin about the wrong axis would tilt it.
    EXPECT_NEAR(fan->Forward().z, 1.0f, 1e-4f);
}

TEST_F(GameTest, AutoRotateAboutUpSpinsOnTheFloorAndAnUnknownAxisDoesNothing) {
    engine::Node* sign = Build(R"({ "name": "Sign", "components": [ { "type": "AutoRotate", "rotateSpeed": 90, "axis": "Up" } ] })");
    engine::Node* still = Build(R"({ "name": "Still", "components": [ { "type": "AutoRotate", "rotateSpeed": 90 } ] })");
    // The speed stays at 90, so only the out-of-range axis can explain a node that does not turn.
    still->GetComponent<AutoRotate>()->axis = static_cast<ERotateAxis>(7);
    Run(1.0);
    EXPECT_NEAR(sign->Up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(sign->Forward().x, -1.0f, 1e-3f);  // −90° about +y turns +z to −x
    EXPECT_NEAR(still->Forward().z, 1.0f, 1e-6f);
}

class HandTest : public GameTest {
protected:
    // Runs one frame before returning, so that a test's key presses reach a hand that has already
    // been through a frame.
    engine::Node* MakeHand() {
        engine::Node* hand = Build(R"({ "name": "Hand", "components": [ { "type": "Animator", "rig": "Hand" },
            { "type": "handanimations" } ] })");
        Frame();
        return hand;
    }
};

TEST_F(HandTest, OnlyTheFirstGestureKeyOfAFrameFires) {
    // Z with L fires Number3 although Z is pressed first, and the last case shows that Z alone
    // gives Number4. The winner therefore follows the component's own key order, not the order of
    // the presses.
    const struct {
        std::vector<std::string> keys;
        std::string fired;
    } cases[] = {
        {{"Q", "W"}, "Idle"},        {{"W", "A"}, "Point"},        {{"A", "S"}, "PushButton"},
        {{"Z", "L"}, "Number3"},     {{"S", "P"}, "GunShoot"},     {{"Z"}, "Number4"},
    };
    for (const auto& c : cases) {
        engine::Node* hand = MakeHand();
        auto* anim = hand->GetComponent<engine::Animator>();
        // BeginFrame before the presses and again after the frame keeps the keys of one case out
        // of the next.
        rt.GetInput().BeginFrame();
        for (auto& k : c.keys) rt.GetInput().PressKey(k);
        Frame();
        rt.GetInput().BeginFrame();
        int firedCount = 0;
        // Summing over the whole gesture table catches a second trigger fired in the same frame,
        // which a look at the expected trigger alone would miss.
        for (const auto& [key, trigger] : handanimations::kGestureKeys) firedCount += anim->TriggerCount(trigger);
        EXPECT_EQ(firedCount, 1) << c.fired;
        EXPECT_EQ(anim->TriggerCount(c.fired), 1) << c.fired;
        // The hand goes at once, so the next case does not have two hands listening to the same
        // keys.
        World().DestroyImmediate(hand);
    }
}

TEST_F(HandTest, EachGestureFieldHoldsTheHashOfItsOwnName) {
    // The component is built on the stack with no node, so the hashes must be in place from
    // construction and not wait for a start call.
    handanimations h;
    EXPECT_EQ(h.Point, engine::Animator::StringToHash("Point"));
    EXPECT_EQ(engine::Animator::NameOfHash(h.PushButton), "PushButton");
    EXPECT_NE(h.Idle, h.Natural);
}

TEST_F(HandTest, TheRigCurlsTheFingersIntoThePoseOfTheLastTrigger) {
    engine::Node* hand = Build(R"({ "prefab": "Prefabs/Hand" })");
    auto* rig = hand->GetComponent<HandRig>();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->fingers.size(), 5u);
    hand->GetComponent<engine::Animator>()->SetTrigger("Point");
    // The fingers get 0.6 s to reach the pose, and the curls are then compared with loose bounds
    // rather than exact values.
    Run(0.6);
    EXPECT_EQ(rig->Gesture(), "Point");
    EXPECT_LT(rig->Curls()[1], 0.05f);  // the index straight
    EXPECT_GT(rig->Curls()[2], 0.9f);   // the others curled
    // glm::angle gives the size of the rotation in radians, whatever its axis, so the two fingers
    // are compared by how far they bend. This shows the curl values reach the finger nodes
    // themselves.
    const float indexTurn = glm::degrees(glm::angle(rig->fingers[1]->LocalRotation()));
    const float middleTurn = glm::degrees(glm::angle(rig->fingers[2]->LocalRotation()));
    EXPECT_GT(middleTurn - indexTurn, 60.0f);
    hand->GetComponent<engine::Animator>()->SetTrigger("Spread");
    // The middle finger was curled a moment ago, so a straight one now proves that a new trigger
    // replaces the old pose.
    Run(0.6);
    EXPECT_LT(rig->Curls()[2], 0.05f);
}

TEST(MathToolTest, FacingAndPlanarDistances) {
    engine::Runtime rt;
    engine::Node* a = rt.GetWorld().CreateNode("A");
    engine::Node* b = rt.GetWorld().CreateNode("B");
    EXPECT_TRUE(MathTool::IsFacingRight(a));
    MathTool::FacingLeft(a);
    EXPECT_FALSE(MathTool::IsFacingRight(a));
    MathTool::FacingRight(a);
    EXPECT_TRUE(MathTool::IsFacingRight(a));
    // The heights differ by 8 on purpose. The planar distance uses only 3 along x and 4 along z,
    // giving 5, while a full 3D distance would be about 9.4.
    a->SetPosition({1, 5, 2});
    b->SetPosition({4, -3, 6});
    EXPECT_FLOAT_EQ(MathTool::GetDistance(a, b), 5.0f);
    // The direction runs from the first node to the second and keeps its length: (3, 4), not a
    // unit vector.
    EXPECT_EQ(MathTool::GetDirection(a, b), engine::Vec2(3, 4));
    EXPECT_EQ(MathTool::GetVector2({7, 8, 9}), engine::Vec2(7, 9));
    EXPECT_NEAR(MathTool::piDivide180 * 180.0f, kPi, 1e-5f);
}

TEST(PathUtilTest, APathNamesEveryAncestorRootFirst) {
    engine::Runtime rt;
    engine::Node* a = rt.GetWorld().CreateNode("A");
    engine::Node* b = rt.GetWorld().CreateNode("B", a);
    engine::Node* c = rt.GetWorld().CreateNode("C", b);
    // Names are joined with a slash between them and none in front, so a root's path is just its
    // name.
    EXPECT_EQ(PathUtilAccess::Path(c), "A/B/C");
    EXPECT_EQ(PathUtilAccess::Path(a), "A");
}

TEST(DrawGizmosTest, AHalfCircleOnTheFloorRunsFromPlusRToMinusRInFortyVisibleSegments) {
    engine::Runtime rt;
    engine::DebugDraw::Clear();
    const engine::Vec3 c(1, 2, 3);
    DrawGizmos::CircleXZ(c, 2.0f, engine::Color{0, 1, 0, 1}, 0.0f, kPi);
    const auto& lines = engine::DebugDraw::Lines();
    // Forty visible segments plus the empty first one. Half a turn in forty parts is 4.5° each, so
    // line i ends at i × 4.5°.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines.front().a, lines.front().b);  // the first segment has no length
    EXPECT_NEAR(glm::distance(lines.front().a, c + engine::Vec3(2, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(lines.back().b, c + engine::Vec3(-2, 0, 0)), 0.0f, 1e-5f);
    for (const auto& l : lines) {
        EXPECT_FLOAT_EQ(l.b.y, c.y);
        // The end of the arc is at the sine of a rounded π, which need not be exactly zero, hence
        // the small slack.
        EXPECT_GE(l.b.z, c.z - 1e-5f);  // the sine went to z, on one side
    }
    engine::DebugDraw::Clear();
    DrawGizmos::CircleXY(c, 2.0f, engine::Color{0, 1, 0, 1}, 0.0f, kPi);
    EXPECT_NEAR(engine::DebugDraw::Lines()[20].b.y, c.y + 2.0f, 1e-4f);
    engine::DebugDraw::Clear();
}

TEST_F(GameTest, DebugLinesOfAFrameGoAtTheNextFrameAndTimedOnesLast) {
    engine::DebugDraw::Clear();
    Frame();
    engine::DebugDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color{1, 0, 0, 1});
    // The last argument is a lifetime in seconds. Two short frames drop the line above but not
    // this one, and the later 0.6 s run outlasts its 0.5 s.
    engine::DebugDraw::Line({0, 0, 0}, {0, 1, 0}, engine::Color{1, 0, 0, 1}, 0.5f);
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 2u);
    Frame();
    Frame();
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 1u);
    Run(0.6);
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
}

TEST_F(GameTest, DrawToolLaysItsShapesOutAroundTheNodesForward) {
    engine::Node* owner = Build(R"({ "name": "Tool", "components": [ { "type": "DrawTool" } ] })");
    auto* tool = owner->GetComponent<DrawTool>();
    engine::Node* t = World().CreateNode("T");
    t->SetPosition({0, 0, 0});
    tool->DrawCircle(t, {1, 0, 1}, 2.0f);
    // The renderer sits on the node passed in, not on the tool's owner. The same pointer is read
    // after each outline below, so later shapes rewrite this renderer.
    auto* line = t->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    // 101 points make 100 segments, the last point returning to the first to close the ring. With
    // centre (1, 0, 1) and radius 2, the start straight ahead is (1, 0, 3).
    ASSERT_EQ(line->PositionCount(), 101u);
    EXPECT_NEAR(glm::distance(line->positions[0], engine::Vec3(1, 0, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(line->positions[100], engine::Vec3(1, 0, 3)), 0.0f, 1e-4f);

    tool->DrawSector(t, {0, 0, 0}, 90.0f, 1.0f);
    // The count drops from 101 to 100, so no point of the circle is left over. The outline starts
    // and ends at the centre.
    ASSERT_EQ(line->PositionCount(), 100u);
    EXPECT_EQ(line->positions[0], engine::Vec3(0));
    EXPECT_EQ(line->positions[99], engine::Vec3(0));

    tool->DrawRectangle(t, {0, 0, 0}, 4.0f, 2.0f);
    ASSERT_EQ(line->PositionCount(), 5u);
    // The rectangle starts at the node and runs 4 forward, with half of its width of 2 on each
    // side, which puts this corner at (1, 0, 4).
    EXPECT_NEAR(glm::distance(line->positions[2], engine::Vec3(1, 0, 4)), 0.0f, 1e-5f);
    EXPECT_EQ(line->positions[0], line->positions[4]);

    tool->DrawRectangle2D(t, 1.0f, 3.0f, 2.0f);  // facing right: ahead on +x
    // The corner fits 1 + 3 = 4 along x and half of 2 in y. Facing left mirrors only the x.
    EXPECT_NEAR(glm::distance(line->positions[1], engine::Vec3(4, 1, 0)), 0.0f, 1e-5f);
    MathTool::FacingLeft(t);
    tool->DrawRectangle2D(t, 1.0f, 3.0f, 2.0f);
    EXPECT_NEAR(glm::distance(line->positions[1], engine::Vec3(-4, 1, 0)), 0.0f, 1e-5f);

    tool->DrawSectorSolid(t, {0, 0, 0}, 60.0f, 2.0f);
    ASSERT_TRUE(tool->go);
    EXPECT_EQ(tool->go->Name(), "mesh");
    // One centre and 30 rim points make 31 vertices; the 29 gaps between neighbouring rim points
    // give 29 triangles of three indices each.
    EXPECT_EQ(tool->mf->vertices.size(), 31u);
    EXPECT_EQ(tool->mf->triangles.size(), 3u * 29u);
    EXPECT_EQ(tool->mr->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(tool->mr->shader, DrawTool::kShaderName);
    engine::Node* mesh = tool->go.Get();
    tool->DrawRectangleSolid(t, {0, 0, 0}, 1.0f, 1.0f);
    EXPECT_EQ(tool->go.Get(), mesh);  // one mesh object, replaced
    // Two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(tool->mf->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    tool->ClearMesh();
    // ClearMesh switches the object off instead of destroying it, so the raw pointer stays valid
    // and the next solid shape can switch the same node on again.
    EXPECT_FALSE(mesh->ActiveSelf());
    tool->DrawCircleSolid(t, {0, 0, 0}, 1.0f);
    EXPECT_TRUE(mesh->ActiveSelf());
    EXPECT_EQ(tool->mf->vertices.size(), 101u);
}

TEST_F(GameTest, FpsDisplayAtASteadySixtyRefreshesTwiceASecondWithSixtyFps) {
    engine::Node* label = Build(R"({ "name": "Fps", "components": [ { "type": "RectTransform" },
        { "type": "Text", "text": "" }, { "type": "FPSDisplay" } ] })");
    auto* fps = label->GetComponent<FPSDisplay>();
    auto* text = label->GetComponent<engine::Text>();
    int refreshes = 0;
    std::string shown;
    for (int i = 0; i < 60 * 4; ++i) {
        Frame(1.0f / 60.0f);
        // Emptying the label after each reading turns any text found later into proof of a new
        // write, so refreshes are counted even when the wording is unchanged.
        if (!text->text.empty()) {
            ++refreshes;
            shown = text->text;
            text->text.clear();
        }
    }
    // 1000 / 60 is 16.67 ms, shown to one decimal as 16.7.
    EXPECT_EQ(shown, "60.00 FPS (16.7 ms)");
    EXPECT_NEAR(fps->CurrentFPS(), 60.0f, 1e-2f);
    EXPECT_GE(refreshes, 7);  // four seconds, twice a second (an interval may take one frame more)
    EXPECT_LE(refreshes, 8);
    // The running figures move towards the rate.
    EXPECT_GT(fps->FPSAverage(), 20.0f);
    EXPECT_GT(fps->FPSMedian(), 0.0f);
    fps->showMedian = true;
    // The loop left the label empty, so finding text after 0.6 s, longer than one refresh
    // interval, means it was written again with the median switched on.
    Run(0.6);
    EXPECT_NE(text->text.find("FPS"), std::string::npos);
    fps->ResetMedianAndAverage();
    EXPECT_EQ(fps->FPSMedian(), 0.0f);
    EXPECT_EQ(fps->FPSAverage(), 0.0f);
}

TEST(FpsDisplayStepTest, TheRateIsTheMeanOfTheFramesOfTheLastInterval) {
    engine::Runtime rt;
    engine::Node* n = rt.GetWorld().CreateNode("Fps");
    auto* fps = n->AddComponent<FPSDisplay>();
    // No frame runs in this test, so Start is called by hand and each Step is given its frame time
    // directly.
    fps->Start();
    int frames = 0;
    // The rate reads zero until the first interval closes; the limit of 100 keeps a display that
    // never refreshes from looping for ever.
    while (fps->CurrentFPS() == 0 && frames < 100) {
        fps->Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GE(frames, 30);
    // Thirty frames of 1/60 s add up to half a second, but the float sum may fall just short,
    // which costs one more frame.
    EXPECT_LE(frames, 31);
    EXPECT_NEAR(fps->CurrentFPS(), 60.0f, 1e-2f);
    // Forty frames at 30 fps: the last whole interval was all of them.
    for (int i = 0; i < 40; ++i) fps->Step(1.0f / 30.0f);
    EXPECT_NEAR(fps->CurrentFPS(), 30.0f, 1e-2f);
}

TEST(ZipUtilTest, PackingAFolderGivesNoArchive) {
    ZipUtil::Unzip("/nonexistent.zip", "/tmp");
    // Neither call's outcome is examined; they only have to return when given a path to a missing
    // archive.
    ZipUtil::Zip("/nonexistent.zip", {"a", "b"});
    EXPECT_FALSE(ZipUtil::ZipDirectoryContents("/nonexistent.zip", "/tmp").has_value());
}

}  // namespace

namespace {

// The hotel's movers and spinners load, move and never block the way: only the sign's post
// has a (small) collider, the rest none.
TEST_F(GameTest, TheHotelsMoversAndSpinnersMoveWithoutBlockingAnyone) {
    const struct {
        const char* prefab;
        int colliders;
    } cases[] = {{"Prefabs/CeilingFan", 0}, {"Prefabs/RevolvingSign", 1}, {"Prefabs/PoolFloats", 0},
                 {"Prefabs/LuggageCart", 0}};
    for (const auto& c : cases) {
        engine::Node* n = Build(std::string(R"({ "prefab": ")") + c.prefab + R"(" })");
        EXPECT_EQ(n->GetComponentsInChildren<engine::Collider>().size(), static_cast<size_t>(c.colliders)) << c.prefab;
        std::vector<std::pair<engine::Node*, engine::Mat4>> before;
        for (auto* r : n->GetComponentsInChildren<AutoRotate>()) before.push_back({r->GetNode(), r->GetNode()->LocalToWorld()});
        for (auto* m : n->GetComponentsInChildren<AutoMove>()) {
            // Target is read after a frame has run, as in the first test of the mover.
            Frame();
            before.push_back({m->Target(), m->Target()->LocalToWorld()});
        }
        // Without this, a prefab holding neither a spinner nor a mover would pass, because the
        // comparison loop would have nothing to check.
        ASSERT_FALSE(before.empty()) << c.prefab;
        Run(0.5);
        for (auto& [node, m] : before) EXPECT_NE(node->LocalToWorld(), m) << c.prefab << " " << node->Name();
    }
}

}  // namespace
