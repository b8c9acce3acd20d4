// Steering the avatar from the raw pointer, the work circle on release, the dev money key.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/core/game_data.h"
#include "game/facilities/work_location.h"
#include "game/snapshot.h"
#include "player_fixture.h"

namespace {

/// A station holding its worker on its work circle, as desks and counters do.
class CircleStation : public engine::Component, public INeedClerk {
public:
    // Filled from the scene JSON, where BuildStation names the child node "Circle".
    engine::Handle<WorkLocation> workLocation;
    // Counts the calls, so a test can tell a station that was never asked to let go from one that
    // was asked and staffed again.
    int exits = 0;
    // The work location alone knows the worker, so this is true for a clerk and for the avatar
    // alike.
    bool HasClerk() const override { return workLocation->HasWorker(); }
    bool IsEnabled() const override { return true; }
    void EnterWorkLocation(engine::Node* rWorker) override { workLocation->TakeWorker(rWorker); }
    void ExitWorkLocation() override {
        ++exits;
        workLocation->ReleaseWorker();
    }
    static void DeclareFields(engine::FieldList<CircleStation>& f) {
        f.Field("workLocation", &CircleStation::workLocation);
    }
};

}  // namespace

// BuildStation's JSON asks for the station by this type name.
ENGINE_COMPONENT(CircleStation);

namespace {

using engine::Vec2;
using engine::Vec3;

class PlayerMoveTest : public PlayerFixture {
protected:
    // The avatar is left out because each test picks its place and facing, and the snapshot test
    // needs a scene without one.
    PlayerMoveTest() { BuildManagers(); }
    float Speed() { return glm::length(Avatar()->GetComponent<engine::Rigidbody>()->Velocity()); }
    bool Running() { return Avatar()->GetComponent<engine::Animator>()->GetBool("Run"); }
};

TEST_F(PlayerMoveTest, DragInsideTheDeadZoneDoesNotWalk) {
    BuildAvatar();
    Press({500, 500});
    EXPECT_EQ(Player()->CurState(), EPlayerState::Moving);
    // 0.8 pixels stay inside the dead zone. The press has already set the state to Moving, so that
    // state alone doesn't mean the avatar walks.
    Drag({500.8f, 500});
    Steps(5);
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Avatar()->Position(), Vec3(0, 0, 0));
}

TEST_F(PlayerMoveTest, AvatarTurnsHalfTheRemainingAngleEachFrameTowardTheDrag) {
    BuildAvatar({0, 0, 0}, 90);  // facing +x
    Press({500, 500});
    // The press gives no direction yet, so the full 90 degrees remain.
    EXPECT_NEAR(engine::AngleBetween(Avatar()->Rotation(), engine::LookRotation({0, 0, 1})), 90.0f, 0.01f);
    // Each Drag runs one frame and halves what is left: 90, 45, 22.5, 11.25.
    for (float expected : {45.0f, 22.5f, 11.25f}) {
        Drag({500, 800});  // straight up the screen: world +z
        EXPECT_NEAR(engine::AngleBetween(Avatar()->Rotation(), engine::LookRotation({0, 0, 1})), expected,
                    0.01f);
        EXPECT_TRUE(Running());
        // The body always moves along the facing.
        const Vec3 v = Avatar()->GetComponent<engine::Rigidbody>()->Velocity();
        // Speed is the full 4 from the first frame, even while the avatar is still turning, so it
        // walks a curve into the new direction.
        EXPECT_NEAR(glm::length(v - Avatar()->Forward() * 4.0f), 0.0f, 1e-4f);
    }
}

TEST_F(PlayerMoveTest, ScreenDirectionsMapOntoTheFloor) {
    struct Case {
        Vec2 drag;
        Vec3 world;
    };
    for (const Case& c : {Case{{0, 300}, {0, 0, 1}}, Case{{300, 0}, {1, 0, 0}}, Case{{-300, 0}, {-1, 0, 0}},
                          Case{{0, -300}, {0, 0, -1}}, Case{{200, 200}, {0.7071f, 0, 0.7071f}}}) {
        // The constructor has already built managers and the previous pass left an avatar, so each
        // case clears the scene first.
        World().UnloadScene();
        BuildManagers();
        BuildAvatar({0, 0, 0}, 30);
        Press({540, 960});
        // Forty halvings shrink even the widest turn here, 150 degrees from yaw 30 to -z, to
        // practically nothing.
        for (int i = 0; i < 40; ++i) Drag(Vec2(540, 960) + c.drag);
        const Vec3 pos = Avatar()->Position();
        const Vec3 walked = glm::normalize(Vec3(pos.x, 0, pos.z));
        // Looser than the facing check below, because the path includes the curve walked while
        // turning.
        EXPECT_GT(glm::dot(walked, c.world), 0.98f) << c.drag.x << "," << c.drag.y;
        EXPECT_GT(glm::dot(Avatar()->Forward(), c.world), 0.9999f) << c.drag.x << "," << c.drag.y;
        Lift(Vec2(540, 960) + c.drag);
    }
}

TEST_F(PlayerMoveTest, LiftingTheFingerStops) {
    BuildAvatar();
    Press({500, 500});
    for (int i = 0; i < 10; ++i) Drag({500, 900});
    EXPECT_GT(Avatar()->Position().z, 0.1f);
    Lift({500, 900});
    EXPECT_EQ(Player()->CurState(), EPlayerState::None);
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_FALSE(Running());
    // Read after the lift, so the exact comparison below catches drift of any size.
    const Vec3 stopped = Avatar()->Position();
    Steps(5);
    EXPECT_EQ(Avatar()->Position(), stopped);
}

class PlayerWorkTest : public PlayerMoveTest {
protected:
    /// A station whose work circle lies at (3, 0, 0) facing -x, with its trigger on "WorkLocation".
    CircleStation* BuildStation(const char* rName = "Desk", Vec3 rAt = {3, 0, 0}) {
        // Yaw -90 turns the circle's forward to -x, the facing a worker takes on. The "." points
        // workCircle at the renderer on the circle's own node.
        engine::Node* n = Build(std::string(R"({"name": ")") + rName + R"(", "position": [)" + Vec(rAt) +
                                R"(], "components": [{"type": "CircleStation", "workLocation": "Circle"}],
            "children": [{"name": "Circle", "layer": "WorkLocation", "rotation": [0, -90, 0], "components": [
                {"type": "WorkLocation", "workCircle": "."},
                {"type": "SpriteRenderer", "shape": "Ring"},
                {"type": "SphereCollider", "isTrigger": true, "radius": 0.6}]}]})");
        return n->GetComponent<CircleStation>();
    }
    engine::SpriteRenderer* Ring(CircleStation* s) { return s->workLocation->workCircle.Get(); }
};

TEST_F(PlayerWorkTest, ReleaseOverAWorkCircleStaffsItUntilTheNextTouch) {
    CircleStation* desk = BuildStation();
    // About 0.28 from the centre, inside the trigger's radius of 0.6 but visibly off the spot, so
    // the snap onto the circle can be measured.
    BuildAvatar({2.8f, 0, 0.2f});
    // Physics needs a step to notice the overlap before the finger is lifted.
    Steps(1);
    // Press and lift share one point, so there is no drag and only the staffing can move the
    // avatar.
    Press({500, 500});
    Lift({500, 500});
    EXPECT_EQ(Player()->CurWorkFacility(), desk);
    EXPECT_EQ(desk->workLocation->Worker(), Avatar());
    // Placed on the circle, facing its forward (-x).
    EXPECT_NEAR(glm::length(Avatar()->Position() - Vec3(3, 0, 0)), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(Avatar()->Forward(), Vec3(-1, 0, 0)), 0.9999f);
    EXPECT_EQ(Ring(desk)->color, WorkLocation::kLitColor);

    Press({500, 500});
    // The touch itself gives the station up; no drag is needed.
    EXPECT_EQ(desk->exits, 1);
    EXPECT_FALSE(desk->HasClerk());
    EXPECT_EQ(Player()->CurWorkFacility(), nullptr);
    EXPECT_EQ(Ring(desk)->color, engine::Color::White());
    Lift({500, 500});  // still over the circle: staffed again
    EXPECT_EQ(Player()->CurWorkFacility(), desk);
}

TEST_F(PlayerWorkTest, ReleaseAwayFromEveryCircleChangesNothing) {
    CircleStation* desk = BuildStation();
    // Six units from the circle. The unchanged position below shows that no snap took place.
    BuildAvatar({-3, 0, 0});
    Steps(1);
    Press({500, 500});
    Lift({500, 500});
    EXPECT_EQ(Player()->CurWorkFacility(), nullptr);
    EXPECT_FALSE(desk->HasClerk());
    EXPECT_EQ(Avatar()->Position(), Vec3(-3, 0, 0));
}

TEST_F(PlayerWorkTest, AStationHeldByAClerkKeepsItThroughTheAvatarsReleaseAndNextTouch) {
    // The avatar has just slapped the desk's clerk awake and lifts the finger on its circle.
    CircleStation* desk = BuildStation();
    engine::Node* clerk = Build(R"({"name": "Clerk", "position": [9, 0, 9]})");
    // The clerk holds the circle before the avatar exists, so the lift finds the station taken.
    desk->EnterWorkLocation(clerk);
    BuildAvatar({3.2f, 0, 0});
    Steps(1);
    Press({500, 500});
    Lift({500, 500});
    EXPECT_EQ(Player()->CurWorkFacility(), nullptr);  // not the avatar's station
    EXPECT_EQ(desk->workLocation->Worker(), clerk);
    EXPECT_EQ(Avatar()->Position(), Vec3(3.2f, 0, 0));
    Press({500, 500});
    // The avatar never took this station, so its next touch has nothing to leave. An exit here
    // would throw the clerk out.
    EXPECT_EQ(desk->exits, 0);
    EXPECT_EQ(desk->workLocation->Worker(), clerk);  // the clerk works on
    EXPECT_EQ(Ring(desk)->color, WorkLocation::kLitColor);
}

TEST_F(PlayerMoveTest, GiveMoneyKeyWorksOnlyInDevMode) {
    for (bool dev : {false, true}) {
        World().UnloadScene();
        BuildManagers();
        BuildAvatar();
        GameData::SetPlayerTotalEarnMoney(20);
        rt.devMode = dev;
        // Starts a new input frame before the key goes down, so the press is still fresh when
        // Frame reads it.
        rt.GetInput().BeginFrame();
        rt.GetInput().PressKey(PlayerController::kGiveMoneyKey);
        Frame();
        EXPECT_EQ(Player()->BackMoneyAmount(), dev ? 100 : 0) << dev;
        // The key gives 100 pieces at 5 each: 20 + 500 = 520.
        EXPECT_EQ(GameData::PlayerTotalEarnMoney(), dev ? 520 : 20) << dev;
        Steps(1);  // the key is read once per press
        EXPECT_EQ(Player()->BackMoneyAmount(), dev ? 100 : 0) << dev;
    }
}

TEST_F(PlayerMoveTest, PiecesReachingTheAvatarCountIntoTotalEarnings) {
    BuildAvatar();
    GivePieces(3);
    EXPECT_EQ(Player()->BackMoneyAmount(), 3);
    EXPECT_EQ(GameData::PlayerTotalEarnMoney(), 15);
    Money* top = Player()->GetBackpack()->AllMoney().back();
    // Paying takes the piece from the top of the stack. The total counts what was earned, so it
    // stays at 3 × 5 = 15 while the carried amount drops.
    EXPECT_EQ(Player()->PayMoney(), top);
    EXPECT_EQ(Player()->BackMoneyAmount(), 2);
    EXPECT_EQ(GameData::PlayerTotalEarnMoney(), 15);
}

TEST_F(PlayerMoveTest, SnapshotHasThePlayerOnlyWhenThereIsOne) {
    EXPECT_TRUE(GameSnapshot()["player"].empty());
    BuildAvatar({1.5f, 0, -2});
    GivePieces(4);
    const nlohmann::json player = GameSnapshot()["player"];
    // These coordinates are exact in float, and the JSON library compares numbers by value, so the
    // integers 0 and -2 match the stored floats.
    EXPECT_EQ(player["position"], nlohmann::json({1.5, 0, -2}));
    EXPECT_EQ(player["carried"], 4);
}

}  // namespace
