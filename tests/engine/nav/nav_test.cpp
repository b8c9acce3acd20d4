// The walkable mesh and its walkers: around walls, arrival once, destinations off the mesh,
// holding still, and a rescan after the scene changed.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "test_support.h"

namespace {

class NavTest : public GameTest {
protected:
    NavTest() {
        auto service = std::make_unique<engine::NavMeshService>(rt.GetWorld());
        nav = service.get();
        rt.SetNavigation(std::move(service));
        // A 12 × 12 floor with a wall across the middle, open at the +x end.
        Build(R"({"name": "Level", "children": [
            {"name": "Floor", "components": [{"type": "NavSurface", "size": [12, 12]}]},
            {"name": "Wall", "position": [-1, 0, 0], "components": [{"type": "BoxCollider", "size": [10, 2, 0.4]}]}]})");
        nav->Rescan();
    }
    engine::PathAgent* Walker(engine::Vec3 rAt) {
        engine::Node* n = World().CreateNode("Walker");
        n->SetPosition(rAt);
        auto* a = n->AddComponent<engine::PathAgent>();
        a->speed = 3;
        a->onReachedEndOfPath = [this] { ++arrivals; };
        return a;
    }
    /// Runs fixed steps until the walker has arrived or rSeconds passed; returns the time taken.
    float WalkUntilArrived(float rSeconds) {
        float t = 0;
        while (arrivals == 0 && t < rSeconds) {
            Frame(0.02f);
            t += 0.02f;
        }
        return t;
    }
    engine::NavMeshService* nav = nullptr;
    int arrivals = 0;
};

TEST_F(NavTest, WalksAroundTheWallAndArrivesOnce) {
    ASSERT_TRUE(nav->HasMesh());
    engine::PathAgent* a = Walker({-3, 0, -3});
    a->SetDestination({-3, 0, 3});
    const float took = WalkUntilArrived(20);
    EXPECT_EQ(arrivals, 1) << "not arrived after " << took << " s";
    const engine::Vec3 p = a->GetNode()->Position();
    EXPECT_NEAR(p.x, -3, 0.3);
    EXPECT_NEAR(p.z, 3, 0.3);
    // Straight through the wall would be 6 units: 2 s at 3 units/s. Around it is much longer.
    EXPECT_GT(took, 4.0f);
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_EQ(arrivals, 1);  // once per destination
    EXPECT_FALSE(a->HasDestination());
}

TEST_F(NavTest, DestinationOffTheMeshSnapsToTheNearestPointAndArrives) {
    engine::PathAgent* a = Walker({3, 0, 3});
    a->SetDestination({40, 0, 3});  // far outside the floor
    WalkUntilArrived(20);
    EXPECT_EQ(arrivals, 1);
    EXPECT_GT(a->GetNode()->Position().x, 5.0f);  // at the floor's edge
    EXPECT_LT(a->GetNode()->Position().x, 6.01f);
}

TEST_F(NavTest, AnAgentThatCannotMoveHoldsStillAndGoesOnAfterwards) {
    engine::PathAgent* a = Walker({3, 0, 3});
    a->SetDestination({3, 0, -3});
    a->SetCanMove(false);
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_NEAR(a->GetNode()->Position().z, 3, 0.05);
    EXPECT_EQ(arrivals, 0);
    a->SetCanMove(true);
    WalkUntilArrived(20);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(NavTest, RescanSeesAWallRemovedAndKeepsWalkersDestinations) {
    engine::PathAgent* a = Walker({-3, 0, -3});
    a->SetDestination({-3, 0, 3});
    Frame(0.02f);
    World().FindNode("Wall")->SetActive(false);
    nav->Rescan();
    const float took = WalkUntilArrived(20);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(took, 3.0f);  // straight through where the wall was
}

}  // namespace
