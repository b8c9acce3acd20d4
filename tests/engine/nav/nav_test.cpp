// The walkable mesh and its walkers: around walls, arrival once, destinations off the mesh,
// holding still, a rescan after the scene or the walker's width changed, standing agents that
// block no walker, and a crowd that grows rather than refuse one, two walkers head-on and
// walkers crossing in a throng that keep apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "test_support.h"

namespace {

class NavTest : public GameTest {
protected:
    NavTest() {
        nav = &engine::NavMeshService::Install(rt);
        // A 12 × 12 floor with a wall across the middle, open at the +x end.
        Build(R"({"name": "Level", "children": [
            {"name": "Floor", "components": [{"type": "NavSurface", "size": [12, 12]}]},
            {"name": "Wall", "position": [-1, 0, 0], "components": [{"type": "BoxCollider", "size": [10, 2, 0.4]}]}]})");
        nav->Rescan();
    }
    /// Replaces the service by one whose crowd holds rCrowdSize walkers before it grows.
    void UseCrowdOf(int rCrowdSize) {
        engine::NavBuildSettings settings;
        settings.crowdSize = rCrowdSize;
        nav = &engine::NavMeshService::Install(rt, settings);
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

TEST_F(NavTest, AWedgedWalkerStepsOnAlongItsPathAroundTheWallAndArrives) {
    // A walker that makes no headway (held to a crawl, as one wedged between furniture and a
    // wall is) plans afresh, then steps from corner to corner of its path: its walk still ends.
    engine::PathAgent* a = Walker({-3, 0, -3});
    a->speed = 0.01f;
    a->SetDestination({-3, 0, 3});
    float furthestX = -10;
    for (int i = 0; i < 60 * 50 && arrivals == 0; ++i) {
        Frame(0.02f);
        furthestX = std::max(furthestX, a->GetNode()->Position().x);
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_GT(furthestX, 4.0f) << "round the wall's open end, not through it";
    EXPECT_NEAR(a->GetNode()->Position().z, 3, 0.5);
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

TEST_F(NavTest, ARescanWithAWiderWalkerKeepsItFartherFromTheWallAndTheFloorsEdge) {
    const engine::Vec3 byTheWall = nav->NearestPoint({-3, 0, 0.3f});
    const engine::Vec3 byTheEdge = nav->NearestPoint({-3, 0, 7});
    nav->Settings().agentRadius = 0.7f;
    nav->Rescan();
    EXPECT_GT(nav->NearestPoint({-3, 0, 0.3f}).z, byTheWall.z + 0.3f);
    EXPECT_LT(nav->NearestPoint({-3, 0, 7}).z, byTheEdge.z - 0.3f);
}

TEST_F(NavTest, AWalkerReachesItsPlaceThroughGuestsStandingInALine) {
    // A line of five standing shoulder to shoulder along x at z = -3, its front place taken
    // by one more: the walker comes along the line and its places are behind the line's last
    // one and on the front one.
    struct Case {
        const char* name;
        engine::Vec3 place;
    };
    const Case cases[] = {{"behind the last", {-4.8f, 0, -3}}, {"on the front place", {-1.2f, 0, -3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::PathAgent*> standing;
        for (int i = 0; i < 6; ++i) standing.push_back(Walker({-1.2f - 0.6f * static_cast<float>(i), 0, -3}));
        Frame(0.02f);
        std::vector<engine::Vec3> stood;
        for (auto* s : standing) stood.push_back(s->GetNode()->Position());
        arrivals = 0;
        engine::PathAgent* a = Walker({2, 0, -3});
        a->SetDestination(c.place);
        const float took = WalkUntilArrived(10);
        EXPECT_EQ(arrivals, 1) << "not arrived after " << took << " s";
        EXPECT_NEAR(a->GetNode()->Position().x, c.place.x, 0.4);
        EXPECT_NEAR(a->GetNode()->Position().z, c.place.z, 0.4);
        for (size_t i = 0; i < standing.size(); ++i) {  // nobody standing was pushed aside
            EXPECT_EQ(standing[i]->GetNode()->Position(), stood[i]) << i;
            EXPECT_EQ(standing[i]->Velocity(), engine::Vec3(0, 0, 0));
        }
        EXPECT_EQ(nav->WalkerCount(), 0);  // the arrived walker stands too
        for (auto* s : standing) World().DestroyImmediate(s->GetNode());
        World().DestroyImmediate(a->GetNode());
    }
}

TEST_F(NavTest, AStandingAgentWalksAgainWithItsNextDestination) {
    engine::PathAgent* a = Walker({3, 0, 3});
    Frame(0.02f);
    EXPECT_EQ(nav->WalkerCount(), 0);
    a->SetDestination({3, 0, -3});
    EXPECT_EQ(nav->WalkerCount(), 1);
    WalkUntilArrived(20);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(a->GetNode()->Position().z, -3, 0.3);
    EXPECT_EQ(nav->WalkerCount(), 0);
}

// The crowd works out a step while the physics steps, so an order given by a trigger callback
// or a fixed system comes after the step's movement: given on the very step the walker
// reaches its old destination, it is not taken for an arrival at the new one.
TEST_F(NavTest, AnOrderGivenWhileTheCrowdStepsIsNotTakenForAnArrivalThere) {
    int step = 0, orderAt = -1, arrivedAt = -1;
    engine::PathAgent* a = nullptr;
    loop.AddFixedSystem([&](float) {
        if (++step == orderAt) a->SetDestination({3, 0, 3});
    });
    auto walk = [&](int rOrderAt) {
        UseCrowdOf(128);  // a fresh crowd: both walks step alike
        step = 0;
        orderAt = rOrderAt;
        arrivedAt = -1;
        arrivals = 0;
        a = Walker({3, 0, -3});
        a->onReachedEndOfPath = [&] {
            ++arrivals;
            if (arrivedAt < 0) arrivedAt = step;
        };
        a->SetDestination({3, 0, 1});
        WalkUntilArrived(20);
    };
    walk(-1);
    ASSERT_EQ(arrivals, 1);
    const int reachedAt = arrivedAt;
    World().DestroyImmediate(a->GetNode());

    walk(reachedAt);
    EXPECT_GT(arrivedAt, reachedAt + 10) << "the new walk counted as arrived on the step it was given";
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(a->GetNode()->Position().z, 3, 0.3);
}

// An arrival hook may make a walker and destroy one the step has yet to move: the step passes
// over the destroyed one (a sanitizer build sees any read of it) and leaves the new one to its
// own walk.
TEST_F(NavTest, AnArrivalHookThatDestroysAWalkerAndMakesAnotherLeavesTheStepSound) {
    engine::PathAgent* first = Walker({3, 0, 3});
    engine::PathAgent* doomed = Walker({-3, 0, 3});
    first->SetDestination({3, 0, 2.5f});
    doomed->SetDestination({-3, 0, -3});
    engine::PathAgent* made = nullptr;
    int madeArrived = 0;
    first->onReachedEndOfPath = [&] {
        ++arrivals;
        made = Walker({3, 0, -3});  // made first: the destroyed one's memory stays free
        made->onReachedEndOfPath = [&] { ++madeArrived; };
        made->SetDestination({3, 0, -1.5f});
        World().DestroyImmediate(doomed->GetNode());
    };
    for (int i = 0; i < 500 && madeArrived == 0; ++i) Frame(0.02f);
    EXPECT_EQ(arrivals, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(madeArrived, 1);
    EXPECT_NEAR(made->GetNode()->Position().z, -1.5f, 0.3);
    EXPECT_EQ(nav->WalkerCount(), 0);
}

TEST_F(NavTest, AFullCrowdGrowsSaysSoOnceAndEveryWalkerArrives) {
    UseCrowdOf(2);
    std::vector<engine::PathAgent*> walkers;
    for (int i = 0; i < 9; ++i) {
        walkers.push_back(Walker({-5 + 1.2f * static_cast<float>(i), 0, -4}));
        walkers.back()->SetDestination({-5 + 1.2f * static_cast<float>(i), 0, -1.5f});
    }
    EXPECT_EQ(nav->WalkerCount(), 9);
    EXPECT_EQ(nav->CrowdCapacity(), 16);  // 2, 4, 8, 16
    for (int i = 0; i < 50 * 10 && arrivals < 9; ++i) Frame(0.02f);
    EXPECT_EQ(arrivals, 9);
    const auto& tail = engine::log::Tail();
    EXPECT_EQ(std::count_if(tail.begin(), tail.end(),
                            [](const std::string& l) { return l.find("the crowd grows") != std::string::npos; }),
              1);
    EXPECT_TRUE(LogHas("more than 2 walk at once; the crowd grows to 4"));
}

TEST_F(NavTest, TwoWalkersHeadOnStepAsideAndPassWithoutTouching) {
    // Each walks straight at the other along one line: only steering round the other (the
    // pushing apart of two that touch works along that line) lets them pass in about the time
    // the walk takes.
    engine::PathAgent* east = Walker({-5, 0, -3});
    engine::PathAgent* west = Walker({3, 0, -3});
    east->SetDestination({3, 0, -3});
    west->SetDestination({-5, 0, -3});
    float closest = 1e9f;
    float took = 0;
    while (arrivals < 2 && took < 10) {
        Frame(0.02f);
        took += 0.02f;
        const engine::Vec3 d = east->GetNode()->Position() - west->GetNode()->Position();
        if (east->InCrowd() && west->InCrowd()) closest = std::min(closest, std::hypot(d.x, d.z));
    }
    EXPECT_EQ(arrivals, 2);
    EXPECT_LT(took, 5.0f) << "8 m at 3 m/s, with a step aside";
    EXPECT_GT(closest, 0.6f) << "two walkers of radius 0.3 touched";
}

TEST_F(NavTest, TwoGroupsCrossingInAThrongKeepApartAndAllArrive) {
    // Six walk east and six west through each other on the open side of the wall: each has
    // several neighbours most of the way, so this is how walkers steer in a crowd.
    std::vector<engine::PathAgent*> walkers;
    for (int i = 0; i < 6; ++i) {
        const float z = -4.8f + 0.7f * static_cast<float>(i);
        walkers.push_back(Walker({-5, 0, z}));
        walkers.back()->SetDestination({3, 0, z});
        walkers.push_back(Walker({3, 0, z + 0.35f}));
        walkers.back()->SetDestination({-5, 0, z + 0.35f});
    }
    float closest = 1e9f;
    float closestWalking = 1e9f;  // of two that both walk (one that stands is no obstacle)
    for (int i = 0; i < 50 * 20 && arrivals < 12; ++i) {
        Frame(0.02f);
        for (size_t a = 0; a < walkers.size(); ++a)
            for (size_t b = a + 1; b < walkers.size(); ++b) {
                const engine::Vec3 d = walkers[a]->GetNode()->Position() - walkers[b]->GetNode()->Position();
                closest = std::min(closest, std::hypot(d.x, d.z));
                if (walkers[a]->InCrowd() && walkers[b]->InCrowd())
                    closestWalking = std::min(closestWalking, std::hypot(d.x, d.z));
            }
    }
    EXPECT_EQ(arrivals, 12);
    EXPECT_GT(closest, 0.4f) << "two walkers of radius 0.3 pushed a third into each other";
    EXPECT_GT(closestWalking, 0.55f) << "two walkers went through each other: one did not see the other";
}

}  // namespace
