// The crowd's neighbour grid finds for each walker the same nearest few as a look at every
// other walker does, in the same order (ties: the walker first by cells row by row, then in the
// order given), however the walkers stand: in a throng, far apart, on the cells' edges, at and
// beyond the grid's border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/walker_crowd.h"

namespace {

using engine::NeighbourGrid;

constexpr float kMinX = -10, kMinZ = -4, kMaxX = 20, kMaxZ = 14;
constexpr float kCell = 2.4f;

int CellOf(float rV, float rMin, float rMax) {
    const int cells = std::max(1, static_cast<int>(std::ceil((rMax - rMin) / kCell)));
    return std::clamp(static_cast<int>(std::floor((rV - rMin) / kCell)), 0, cells - 1);
}

/// Every walker but rSelf within rRange of it, nearest first, ties by cell row by row and then
/// by index; the first rMax of them.
std::vector<NeighbourGrid::Found> LookAtEveryone(const std::vector<NeighbourGrid::Item>& rItems, int rSelf,
                                                 float rRange, int rMax) {
    const NeighbourGrid::Item& self = rItems[static_cast<size_t>(rSelf)];
    struct Candidate {
        NeighbourGrid::Found found;
        int cell;
    };
    const int columns = CellOf(kMaxX, kMinX, kMaxX) + 1;
    std::vector<Candidate> all;
    for (const NeighbourGrid::Item& item : rItems) {
        const float d = (item.x - self.x) * (item.x - self.x) + (item.z - self.z) * (item.z - self.z);
        if (item.index == rSelf || d > rRange * rRange) continue;
        all.push_back({{item.index, d}, CellOf(item.z, kMinZ, kMaxZ) * columns + CellOf(item.x, kMinX, kMaxX)});
    }
    std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.found.dist != b.found.dist) return a.found.dist < b.found.dist;
        if (a.cell != b.cell) return a.cell < b.cell;
        return a.found.index < b.found.index;
    });
    std::vector<NeighbourGrid::Found> nearest;
    for (size_t i = 0; i < all.size() && static_cast<int>(i) < rMax; ++i) nearest.push_back(all[i].found);
    return nearest;
}

struct Layout {
    std::string name;
    std::vector<NeighbourGrid::Item> items;
};

/// rCount walkers strewn at random over the box from (rX0, rZ0) to (rX1, rZ1).
Layout Strewn(const std::string& rName, int rCount, float rX0, float rZ0, float rX1, float rZ1, unsigned rSeed) {
    Layout layout{rName, {}};
    std::mt19937 random(rSeed);
    std::uniform_real_distribution<float> x(rX0, rX1), z(rZ0, rZ1);
    for (int i = 0; i < rCount; ++i) layout.items.push_back({x(random), z(random), i});
    return layout;
}

std::vector<Layout> Layouts() {
    std::vector<Layout> layouts;
    layouts.push_back(Strewn("a throng", 160, 2, 3, 7, 8, 1));
    layouts.push_back(Strewn("far apart", 40, kMinX, kMinZ, kMaxX, kMaxZ, 2));
    layouts.push_back(Strewn("beyond the border", 60, kMinX - 4, kMinZ - 4, kMaxX + 4, kMaxZ + 4, 3));
    // On the cells' edges and a hair either side of them, along both axes.
    Layout edges{"on the cells' edges", {}};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j)
            for (const float hair : {-1e-4f, 0.0f, 1e-4f}) {
                const float x = kMinX + kCell * static_cast<float>(i + 2) + hair;
                const float z = kMinZ + kCell * static_cast<float>(j + 1) - hair * 0.5f;
                edges.items.push_back({x, z, static_cast<int>(edges.items.size())});
            }
    layouts.push_back(edges);
    // Rings of walkers at the same distances from the one in the middle, across cells: the
    // order among equals decides which are kept.
    Layout ties{"at equal distances", {}};
    const float cx = kMinX + kCell * 3, cz = kMinZ + kCell * 2;
    ties.items.push_back({cx, cz, 0});
    for (const float r : {0.5f, 1.0f, 2.0f})
        for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}})
            ties.items.push_back({cx + r * static_cast<float>(dx), cz + r * static_cast<float>(dz),
                                  static_cast<int>(ties.items.size())});
    // Walkers on one spot: all at distance 0 from each other.
    for (int i = 0; i < 3; ++i) ties.items.push_back({cx + 5, cz + 1, static_cast<int>(ties.items.size())});
    layouts.push_back(ties);
    // At the grid's corners and outside them, and two on the border itself.
    Layout corners{"at the grid's corners", {}};
    for (const float x : {kMinX - 1.0f, kMinX, kMinX + 0.3f, kMaxX - 0.3f, kMaxX, kMaxX + 1.0f})
        for (const float z : {kMinZ - 1.0f, kMinZ, kMinZ + 0.3f, kMaxZ - 0.3f, kMaxZ, kMaxZ + 1.0f})
            corners.items.push_back({x, z, static_cast<int>(corners.items.size())});
    layouts.push_back(corners);
    // Lines of walkers some way outside each side of the grid, along it.
    Layout outside{"in lines outside the border", {}};
    for (int i = 0; i < 12; ++i) {
        const float along = 0.7f * static_cast<float>(i);
        for (const auto& [x, z] : {std::pair{kMinX + 1 + along, kMinZ - 3.0f}, {kMinX + 1 + along, kMaxZ + 3.0f},
                                   {kMinX - 3.0f, kMinZ + 1 + along}, {kMaxX + 3.0f, kMinZ + 1 + along}})
            outside.items.push_back({x, z, static_cast<int>(outside.items.size())});
    }
    layouts.push_back(outside);
    return layouts;
}

TEST(NeighbourGridTest, FindsTheNearestFewAsALookAtEveryWalkerDoes) {
    for (const Layout& layout : Layouts()) {
        NeighbourGrid grid;
        grid.Init(kMinX, kMinZ, kMaxX, kMaxZ, kCell);
        grid.Fill(layout.items.data(), static_cast<int>(layout.items.size()));
        for (const float range : {0.3f, 1.2f, 2.4f, 3.7f, 9.0f})
            for (const int most : {1, 4, 8})
                for (const NeighbourGrid::Item& self : layout.items) {
                    const std::vector<NeighbourGrid::Found> expected = LookAtEveryone(layout.items, self.index, range, most);
                    NeighbourGrid::Found found[8];
                    const int count = grid.Nearest(self.x, self.z, range, self.index, found, most);
                    SCOPED_TRACE(layout.name + ", range " + std::to_string(range) + ", at most " + std::to_string(most) +
                                 ", walker " + std::to_string(self.index));
                    ASSERT_EQ(count, static_cast<int>(expected.size()));
                    for (int j = 0; j < count; ++j) {
                        EXPECT_EQ(found[j].index, expected[static_cast<size_t>(j)].index) << "neighbour " << j;
                        EXPECT_EQ(found[j].dist, expected[static_cast<size_t>(j)].dist) << "neighbour " << j;
                    }
                }
    }
}

TEST(NeighbourGridTest, AFillForgetsTheWalkersOfTheLastOne) {
    NeighbourGrid grid;
    grid.Init(kMinX, kMinZ, kMaxX, kMaxZ, kCell);
    const std::vector<NeighbourGrid::Item> before = {{0, 0, 0}, {0.5f, 0, 1}, {1, 0, 2}};
    grid.Fill(before.data(), 3);
    // The same walkers elsewhere, one of them gone.
    const std::vector<NeighbourGrid::Item> after = {{10, 10, 0}, {10.4f, 10, 2}};
    grid.Fill(after.data(), 2);
    NeighbourGrid::Found found[4];
    ASSERT_EQ(grid.Nearest(0, 0, 2.4f, 0, found, 4), 0);
    ASSERT_EQ(grid.Nearest(10, 10, 2.4f, 0, found, 4), 1);
    EXPECT_EQ(found[0].index, 2);
}

}  // namespace
