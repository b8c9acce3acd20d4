// Work circles: how a staffed station takes and releases its worker, and its open flag.
#include <gtest/gtest.h>

#include "game/facilities/work_location.h"
#include "game/player/buy_team.h"
#include "test_support.h"

namespace {

using engine::Vec3;

class WorkCircleTest : public GameTest {
protected:
    // The desk at (2, 0, 1) plus the circle's offset (1, 0, 0) puts a worker at (3, 0, 1), and the
    // half turn makes it face -z. The circle names its own node as workCircle, so the renderer
    // beside it shows the colour.
    WorkLocation* BuildCircle() {
        return Build(
                   R"({"name": "Desk", "position": [2, 0, 1], "components": [{"type": "BuyTeam"}], "children": [
                   {"name": "Circle", "position": [1, 0, 0], "rotation": [0, 180, 0], "components": [
                       {"type": "WorkLocation", "workCircle": "."}, {"type": "SpriteRenderer", "shape": "Ring"}]}]})")
            ->FindChild("Circle")
            ->GetComponent<WorkLocation>();
    }
    // Workers are bare nodes that start away from the circle, so a changed position can only come
    // from being taken.
    engine::Node* Worker(const char* rName) {
        return Build(std::string(R"({"name": ")") + rName + R"(", "position": [-4, 0, 7]})");
    }
};

TEST_F(WorkCircleTest, FirstWorkerStaysUntilReleasedAndTheCircleShowsIt) {
    WorkLocation* circle = BuildCircle();
    engine::Node* clerk = Worker("Clerk");
    engine::Node* avatar = Worker("Avatar");

    EXPECT_TRUE(circle->TakeWorker(clerk));
    EXPECT_EQ(circle->Worker(), clerk);
    EXPECT_NEAR(glm::length(clerk->Position() - Vec3(3, 0, 1)), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(clerk->Forward(), Vec3(0, 0, -1)), 0.9999f);
    EXPECT_EQ(circle->workCircle->color, WorkLocation::kLitColor);

    EXPECT_FALSE(circle->TakeWorker(avatar));  // ignored: the first worker stays
    EXPECT_EQ(circle->Worker(), clerk);
    // A refused worker must not be moved or turned towards the circle.
    EXPECT_EQ(avatar->Position(), Vec3(-4, 0, 7));
    EXPECT_EQ(circle->workCircle->color, WorkLocation::kLitColor);

    circle->ReleaseWorker();  // whoever asks, the held worker goes
    EXPECT_FALSE(circle->HasWorker());
    EXPECT_EQ(circle->workCircle->color, engine::Color::White());
    // Once released, the circle accepts the worker it refused before.
    EXPECT_TRUE(circle->TakeWorker(avatar));
}

TEST_F(WorkCircleTest, ReleasingAnEmptyCircleTurnsItWhite) {
    WorkLocation* circle = BuildCircle();
    // Lit by hand with no worker, so the release has to reset the colour even when there is nobody
    // to let go.
    circle->SwitchLighting(true);
    circle->ReleaseWorker();
    EXPECT_FALSE(circle->HasWorker());
    EXPECT_EQ(circle->workCircle->color, engine::Color::White());
}

TEST_F(WorkCircleTest, StationIsOpenOnceTheTeamOnItsNodeIsBought) {
    WorkLocation* circle = BuildCircle();
    // The team is on the desk, the circle's parent, and IsStationBought looks at the node it is
    // given without searching upwards.
    engine::Node* desk = circle->GetNode()->Parent();
    EXPECT_FALSE(IsStationBought(*desk));
    desk->GetComponent<BuyTeam>()->BuyStage();
    EXPECT_TRUE(IsStationBought(*desk));
    EXPECT_FALSE(IsStationBought(*circle->GetNode()));  // no team on the circle's own node
}

}  // namespace
