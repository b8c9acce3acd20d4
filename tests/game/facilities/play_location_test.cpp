// Guest spots: the length of a visit, holding the guest, where it goes next, the pose
// variants and handing out free spots.
#include <gtest/gtest.h>

#include "game/core/game_data.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/play_location.h"
#include "game/guests/guest_manager.h"
#include "test_guest.h"
#include "test_support.h"

namespace {

using engine::Vec3;

class SpotTest : public GameTest {
protected:
    PlayLocation* BuildSpot(const char* rType = "PlayLocation", const char* rArea = "WaitArea1",
                            float rInterval = 10) {
        engine::Node* n = Build(
            std::string(R"({"name": "Spot", "position": [4, 0, 2], "components": [{"type": ")") + rType +
            R"(", "curBelongArea": ")" + rArea + R"(", "WorkInterval": )" + std::to_string(rInterval) +
            R"(}], "children": [{"name": "Hold", "position": [0.5, 0.4, 0], "rotation": [0, 90, 0]}]})");
        return n->GetComponent<PlayLocation>();
    }
    /// The guest manager: where a guest may go on to depends on the spa's waiting room.
    void BuildManager() {
        Build(R"({"name": "Guests", "children": [{"name": "Born"}, {"name": "A1"}, {"name": "A2"}, {"name": "A3"}],
            "components": [
            {"type": "GuestManager", "bornPos": "Born", "waitArea1": "A1", "waitArea2": "A2", "waitArea3": "A3",
             "mSpawnIntervalTime": 1e9},
            {"type": "GuestPool", "allGuestPrefabs": ["Prefabs/Guest"]}]})");
    }
    TestGuest* BuildGuest() {
        if (!GuestManager::Instance()) BuildManager();
        return Build(R"({"name": "Guest", "position": [-3, 0, -3], "components": [{"type": "TestGuest"}]})")
            ->GetComponent<TestGuest>();
    }
    /// An area-2 desk, bought: guests leaving area 1 have somewhere to check in.
    void BuildOpenArea2Desk() {
        GameData::BuildingUnlock(LevelData::GetCheckData(5, 0));
        engine::Node* n = Build(R"({"prefab": "Prefabs/Desk", "name": "Desk5", "position": [20, 0, 20],
            "components": [{"type": "CheckFacility", "checkIndex": 5, "curBelongArea": "WaitArea2"}]})");
        n->GetComponent<CheckFacility>()->Init();
        ASSERT_TRUE(CheckFacility::AnyOpenFor(EBelongWaitArea::WaitArea2));
    }
    void Steps(int rCount) {
        for (int i = 0; i < rCount; ++i) Frame(0.02f);
    }
};

TEST_F(SpotTest, VisitLastsUntilBusyTimeIsStrictlyPastTheIntervalCountedFromArrival) {
    float exact = 0;  // busy time after 7 steps, as the spot adds it up
    // Repeated addition gives the same rounding as the spot's own timer; 7 times the step could
    // differ in the last bit and spoil the test of exact equality.
    for (int i = 0; i < 7; ++i) exact += engine::Time::kFixedDeltaTime;
    for (float interval : {10.0f, exact}) {
        SCOPED_TRACE(interval);
        World().UnloadScene();
        PlayLocation* spot = BuildSpot("PlayLocation", "WaitArea2");
        spot->WorkInterval = interval;  // to the last bit, which a scene file would round
        TestGuest* guest = BuildGuest();
        Steps(1);
        spot->IsEmpty = false;  // reserved by the facility sending the guest
        // Counting from the reservation would end the short visit before the guest arrived and the
        // 10 s visit 150 steps too soon.
        Steps(150);             // the walk there does not count
        EXPECT_FALSE(spot->IsEmpty);
        spot->AcceptGuest(guest);
        const int steps = StepsPast(interval);
        Steps(steps - 1);
        EXPECT_TRUE(spot->IsWorking);
        EXPECT_FALSE(spot->IsEmpty);
        Steps(1);
        EXPECT_FALSE(spot->IsWorking);
        EXPECT_TRUE(spot->IsEmpty);
        EXPECT_TRUE(guest->orders.empty());  // an area-2 spot gives no order
    }
    // After 7 steps the sum equals the interval, which is not past it, so the visit ends on step
    // 8.
    EXPECT_EQ(StepsPast(exact), 8);  // reaching the interval exactly is not enough
}

TEST_F(SpotTest, GuestIsHeldOnTheSpotsChildForTheWholeVisit) {
    PlayLocation* spot = BuildSpot();
    TestGuest* guest = BuildGuest();
    Steps(1);
    spot->AcceptGuest(guest);
    engine::Node* hold = spot->GetNode()->FindChild("Hold");
    for (int i = 0; i < 3; ++i) {
        // The guest is moved and turned anew in every round, so a spot that placed it just once on
        // arrival would fail here.
        guest->GetNode()->SetPosition({20, 0, 20});  // pushed away
        guest->GetNode()->SetEulerAngles({0, 10, 0});
        Steps(1);
        EXPECT_NEAR(glm::length(guest->GetNode()->Position() - Vec3(4.5f, 0.4f, 2)), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::AngleBetween(guest->GetNode()->Rotation(), hold->Rotation()), 0.0f, 0.01f);
    }
    EXPECT_EQ(spot->PlayTrans(), hold);
    EXPECT_EQ(spot->CurGuest(), guest);
}

TEST_F(SpotTest, AfterAVisitTheAreaDecidesWithItsOdds) {
    struct Case {
        const char* area;
        // A draw strictly above this value keeps the guest in its area: half of the draws for 0.5,
        // three quarters for 0.25.
        float stayAbove;
        const char* stay;
        const char* other;
    };
    for (const Case& c :
         {Case{"WaitArea1", 0.5f, "Area1Fun", "Area2Check"}, Case{"WaitArea3", 0.25f, "Area3Fun", "Leave"}}) {
        SCOPED_TRACE(c.area);
        World().UnloadScene();
        PlayLocation* spot = BuildSpot("PlayLocation", c.area, 0.05f);
        TestGuest* guest = BuildGuest();
        BuildOpenArea2Desk();
        Steps(1);
        // Seeding comes after the setup and its first step, so that draws made there can't shift
        // the sequence. From here both generators give the same numbers as long as the spot draws
        // exactly once per visit.
        rt.GetRandom().Seed(11);
        engine::Random expected(11);  // the spot draws one number per visit
        int stays = 0;
        const int visits = 400;
        for (int v = 0; v < visits; ++v) {
            spot->AcceptGuest(guest);
            // With steps of 0.02 s the timer reads 0.02, 0.04 and 0.06, so a 0.05 s visit ends on
            // the third step.
            Steps(StepsPast(0.05f));
            ASSERT_EQ(guest->orders.size(), static_cast<size_t>(v + 1));
            EXPECT_EQ(guest->orders.back(), expected.Value() > c.stayAbove ? c.stay : c.other);
            if (guest->orders.back() == c.stay) ++stays;
        }
        // This checks the overall share as well as the single draws: about 200 of 400 visits stay
        // in area 1 and 300 in area 3, give or take 28. The fixed seed makes the result
        // repeatable.
        EXPECT_NEAR(static_cast<float>(stays) / visits, 1.0f - c.stayAbove, 0.07f);
    }
}

TEST_F(SpotTest, WithNoAreaTwoDeskOpenAnAreaOneGuestWhoWouldGoOnGoesHome) {
    // In area 2 it would wait to check in for ever, and kept in area 1 it would take the place
    // of the next guest: it leaves after its visit, content.
    PlayLocation* spot = BuildSpot("PlayLocation", "WaitArea1", 0.05f);
    TestGuest* guest = BuildGuest();
    Steps(1);
    rt.GetRandom().Seed(5);
    engine::Random expected(5);
    for (int v = 0; v < 40; ++v) {
        spot->AcceptGuest(guest);
        Steps(StepsPast(0.05f));
        ASSERT_EQ(guest->orders.size(), static_cast<size_t>(v + 1));
        EXPECT_EQ(guest->orders.back(), expected.Value() > 0.5f ? "Area1Fun" : "Leave");
    }
}

TEST_F(SpotTest, VariantsSetThePoseOnArrival) {
    struct Case {
        const char* type;
        int ani;
    };
    for (const Case& c : {Case{"PlayLocation", -1}, Case{"SeatLocation", 2}, Case{"SleepLocation", 5},
                          Case{"SpinLocation", 3}}) {
        SCOPED_TRACE(c.type);
        World().UnloadScene();
        PlayLocation* spot = BuildSpot(c.type);
        // A new guest for each case keeps the pose index of the previous variant from carrying
        // over.
        TestGuest* guest = BuildGuest();
        Steps(1);
        EXPECT_TRUE(spot->IsEmpty);
        EXPECT_FLOAT_EQ(spot->WorkInterval, 10.0f);
        spot->AcceptGuest(guest);
        EXPECT_TRUE(spot->IsWorking);
        EXPECT_EQ(guest->ani, c.ani);
    }
}

TEST_F(SpotTest, FirstEmptySpotIsHandedOutUntilSomebodyReservesIt) {
    std::vector<engine::Handle<PlayLocation>> spots;
    // An empty list is valid input and yields null, just like a list with every spot taken.
    EXPECT_EQ(FirstEmptyPlayLocation(spots), nullptr);
    for (int i = 0; i < 3; ++i) spots.push_back(BuildSpot());
    Steps(1);
    spots[0]->IsEmpty = false;
    EXPECT_EQ(FirstEmptyPlayLocation(spots), spots[1].Get());
    EXPECT_EQ(FirstEmptyPlayLocation(spots), spots[1].Get());  // asking does not reserve
    spots[1]->IsEmpty = false;
    EXPECT_EQ(FirstEmptyPlayLocation(spots), spots[2].Get());
    // Accepting a guest and reserving the spot are separate steps, so the flag is cleared by hand,
    // as the sending facility would do. Now all three are taken.
    spots[2]->AcceptGuest(BuildGuest());
    spots[2]->IsEmpty = false;
    EXPECT_EQ(FirstEmptyPlayLocation(spots), nullptr);
}

}  // namespace
