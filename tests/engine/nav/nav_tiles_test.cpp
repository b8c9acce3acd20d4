// The walkable mesh in tiles: a rescan builds afresh just the tiles a change reaches and comes
// out as a build from nothing would, the floor has no gap at the tiles' seams, and walks go
// across them as straight as over one piece.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "test_support.h"

namespace {

/// A 40 × 20 floor with one crate on it. With the field's metre of margin round the floor and
/// tiles of 48 voxels of 0.2 m, the tiles' edges lie at x = -11.4, -1.8, 7.8, 17.4 and
/// z = -1.4, 8.2 (5 × 3 tiles), each tile seeing a metre beyond its edges.
class NavTilesTest : public GameTest {
protected:
    NavTilesTest() {
        settings.tileCells = 48;
        nav = &engine::NavMeshService::Install(rt, settings);
        Build(R"({"name": "Level", "children": [
            {"name": "Floor", "components": [{"type": "NavSurface", "size": [40, 20]}]},
            {"name": "Crate", "position": [-16, 0, 3.4], "components": [{"type": "BoxCollider", "size": [0.6, 1, 0.6]}]}]})");
        nav->Rescan();
    }
    /// The polygon edges of a mesh built from nothing on the same scene.
    std::vector<std::pair<engine::Vec3, engine::Vec3>> BuiltAfresh() {
        engine::NavMeshService fresh(rt.GetWorld(), settings);
        fresh.Rescan();
        return fresh.PolygonEdges();
    }
    engine::NavBuildSettings settings;
    engine::NavMeshService* nav = nullptr;
};

TEST_F(NavTilesTest, MovingACrateRebuildsTheTilesItLeftAndReachedAndMatchesABuildFromNothing) {
    ASSERT_EQ(nav->TileCount(), 15);
    struct Case {
        const char* where;
        float x, z;
        int tiles;  // the one it left, and those it now stands on or in the border of
    };
    const Case cases[] = {
        {"inside one tile", -6.6f, 3.4f, 2},
        {"across an edge", -1.8f, 3.4f, 3},
        {"where four tiles meet", 7.8f, -1.4f, 5},
        {"beside an edge, in the next tile's border", -1.2f, 3.4f, 3},
    };
    engine::Node* crate = World().FindNode("Crate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        crate->SetPosition({-16, 0, 3.4f});
        nav->Rescan();
        crate->SetPosition({c.x, 0, c.z});
        nav->Rescan();
        EXPECT_EQ(nav->TilesRebuilt(), c.tiles);
        const engine::Vec3 near = nav->NearestPoint({c.x, 0, c.z});
        EXPECT_GT(std::hypot(near.x - c.x, near.z - c.z), 0.4f) << "the crate keeps walkers off where it stands";
        EXPECT_EQ(nav->PolygonEdges(), BuiltAfresh());
    }
    nav->Rescan();
    EXPECT_EQ(nav->TilesRebuilt(), 0) << "nothing changed";
    EXPECT_EQ(nav->PolygonEdges(), BuiltAfresh());
}

TEST_F(NavTilesTest, ChangedFloorsOrAWiderWalkerRebuildEveryTile) {
    World().FindNode("Floor")->GetComponent<engine::NavSurface>()->size = {40, 19};
    nav->Rescan();
    EXPECT_EQ(nav->TilesRebuilt(), nav->TileCount());
    EXPECT_EQ(nav->PolygonEdges(), BuiltAfresh());
    nav->Settings().agentRadius = settings.agentRadius = 0.5f;
    nav->Rescan();
    EXPECT_EQ(nav->TilesRebuilt(), nav->TileCount());
    EXPECT_EQ(nav->PolygonEdges(), BuiltAfresh());
}

TEST_F(NavTilesTest, TheFloorHasNoGapAtTheTilesSeams) {
    // Every point of the open floor clear of its edge and the crate lies on the mesh.
    for (float x = -19.3f; x <= 19.3f; x += 0.3f)
        for (float z = -9.3f; z <= 9.3f; z += 0.3f) {
            if (std::abs(x + 16) < 1.0f && std::abs(z - 3.4f) < 1.0f) continue;
            const engine::Vec3 p = nav->NearestPoint({x, 0, z});
            ASSERT_LT(std::hypot(p.x - x, p.z - z), 1e-3f) << "at " << x << ", " << z;
        }
}

TEST_F(NavTilesTest, AWalkAcrossManyTilesIsAsStraightAsOverOnePieceAndTheWalkerArrives) {
    const engine::Vec3 from{-18, 0, -8}, to{18, 0, 7};
    for (const auto& corners : {nav->FindPath(from, to), nav->StraightPath(from, to)}) {
        ASSERT_GE(corners.size(), 2u);
        EXPECT_LT(std::hypot(corners.back().x - to.x, corners.back().z - to.z), 1e-3f);
        // The polygons' corridor may pass a corner where tiles meet: a bend of a few
        // centimetres at most.
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            length += std::hypot(corners[i].x - corners[i - 1].x, corners[i].z - corners[i - 1].z);
        EXPECT_LT(length, std::hypot(to.x - from.x, to.z - from.z) * 1.005f);
    }
    engine::Node* n = World().CreateNode("Walker");
    n->SetPosition(from);
    auto* a = n->AddComponent<engine::PathAgent>();
    a->speed = 3;
    int arrivals = 0;
    a->onReachedEndOfPath = [&] { ++arrivals; };
    a->SetDestination(to);
    float t = 0;
    while (arrivals == 0 && t < 30) {
        Frame(0.02f);
        t += 0.02f;
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(t, 39.0f / 3.0f + 2.0f) << "straight across, at its speed";
    EXPECT_LT(std::hypot(n->Position().x - to.x, n->Position().z - to.z), 0.5f);
}

}  // namespace
