// Waiting places: guests who wait stand in rows, one a place, front row first and each row
// from its middle, facing the front; never on a pad, a work circle, furniture, a line's place,
// a seat or a guest spot; a place is free again once its guest walks on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/guests/waiting_area.h"
#include "guest_fixture.h"

namespace {

using engine::Vec3;

class WaitingAreaTest : public GuestFixture {
protected:
    /// Area 1 (its centre kArea1) gets a floor of 5 by 3 with a pad, a work circle, a couch, a
    /// sofa seat and a guest spot on it, and the end of a desk's line reaching into it.
    WaitingArea* BuildFloor() {
        BuildHotel(kNoSpawn, R"(,
            {"name": "Pad", "layer": "BuyLocation", "position": [0, 0, 2],
             "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1.8, 1, 1.8]}]},
            {"name": "Circle", "layer": "WorkLocation", "position": [4, 0, -1],
             "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.6}]},
            {"name": "Couch", "layer": "Obstacle", "position": [-3, 0, -1],
             "components": [{"type": "BoxCollider", "size": [1.2, 1, 0.8]}]},
            {"name": "Seat", "position": [-2, 0, 3], "components": [{"type": "SofaSeat", "SitTrans": "."}]},
            {"name": "Spot", "position": [5, 0, 2.5], "components": [{"type": "PlayLocation"}],
             "children": [{"name": "Hold"}]},
            {"prefab": "Prefabs/Desk", "name": "Desk", "position": [6.5, 0, 6]})");
        WaitingArea* area = Manager()->waitArea1->AddComponent<WaitingArea>();
        area->halfSize = {5, 3};
        nav->Rescan();
        return area;
    }
    static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    static float ToBox(Vec3 rPoint, Vec3 rCentre, float rHx, float rHz) {
        return std::hypot(std::max(std::fabs(rPoint.x - rCentre.x) - rHx, 0.0f),
                          std::max(std::fabs(rPoint.z - rCentre.z) - rHz, 0.0f));
    }
};

TEST_F(WaitingAreaTest, GuestsStandOneAPlaceInRowsFromTheFrontAndNeverOnAStationOrALine) {
    WaitingArea* area = BuildFloor();
    std::vector<Vec3> lines;
    for (const char* place : {"Hotel/Desk/Line/Pos0", "Hotel/Desk/Line/Pos1", "Hotel/Desk/Line/Pos2"})
        lines.push_back(World().FindPath(place)->Position());
    std::vector<Guest*> guests;
    std::vector<Vec3> at;
    for (int i = 0; i < 80; ++i) {
        Guest* guest = NewGuest(kBornPos);
        guest->MoveToWaitArea1RandomPosWaitForCheck();
        if (!guest->HeldPlaceArea()) break;  // every place taken: the rest stand anywhere
        guests.push_back(guest);
        at.push_back(guest->mGuestAI->Destination());
    }
    ASSERT_GE(guests.size(), 20u);
    ASSERT_LT(guests.size(), area->Places().size()) << "some places lie on the stations";
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(std::fabs(at[i].x - kArea1.x), 5 + 1e-4f);
        EXPECT_LE(std::fabs(at[i].z - kArea1.z), 3 + 1e-4f);
        for (size_t j = 0; j < i; ++j) EXPECT_GE(Flat(at[i], at[j]), area->spacing - 1e-3f);
        EXPECT_GE(ToBox(at[i], Vec3(0, 0, 2), 0.9f, 0.9f), 0.45f);
        EXPECT_GE(Flat(at[i], Vec3(4, 0, -1)), 0.6f + 0.45f);
        EXPECT_GE(ToBox(at[i], Vec3(-3, 0, -1), 0.6f, 0.4f), 0.45f);
        EXPECT_GE(Flat(at[i], Vec3(-2, 0, 3)), 0.75f);
        EXPECT_GE(Flat(at[i], Vec3(5, 0, 2.5f)), 0.75f);
        for (Vec3 line : lines) EXPECT_GE(Flat(at[i], line), 0.75f);
    }
    // The front row (+z) first, from its middle outward.
    const float front = kArea1.z + 3 - 0.6f;
    EXPECT_GE(at[0].z, front);
    EXPECT_LE(std::fabs(at[0].x - kArea1.x), area->spacing);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LE(at[i].z, at[i - 1].z + 1e-4f) << i;

    // Standing there, each faces the front; a guest who walks on frees its place for the next.
    ASSERT_TRUE(StepUntil([&] { return !guests[0]->mGuestAI->HasDestination(); }));
    EXPECT_NEAR(engine::ToEulerDegrees(guests[0]->GetNode()->Rotation()).y, 0.0f, 0.5f);
    const int freed = guests[3]->HeldPlace();
    guests[3]->MoveToTarget(kBornPos, [] {});
    EXPECT_EQ(area->HolderOf(static_cast<size_t>(freed)), nullptr);
    Guest* next = NewGuest(kBornPos);
    next->MoveToWaitArea1RandomPosWaitForCheck();
    EXPECT_EQ(next->HeldPlace(), freed);
}

}  // namespace
