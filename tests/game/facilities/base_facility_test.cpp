// A served guest's payment: three pieces from one unit above the guest into the cash pile.
#include <gtest/gtest.h>

#include "game/facilities/base_facility.h"
#include "game/player/fly_manager.h"
#include "game/player/money_locker.h"
#include "test_guest.h"
#include "test_support.h"

namespace {

// It adds nothing to BaseFacility, so the test drives the inherited payment as it stands.
// Inheriting the field list is what lets the scene text below set moneyLocker on this type.
class EarningFacility : public BaseFacility {
public:
    static void DeclareFields(engine::FieldList<EarningFacility>& f) { f.Inherit<BaseFacility>(); }
};

}  // namespace

ENGINE_COMPONENT(EarningFacility);

namespace {

using engine::Vec3;

class FacilityEarnTest : public GameTest {};

TEST_F(FacilityEarnTest, OneServedGuestSendsThreePiecesFromAboveItsHead) {
    Build(R"({"name": "Managers", "children": [
        {"name": "MoneyPool", "components": [{"type": "MoneyPool"}]},
        {"name": "FlyManager", "components": [{"type": "FlyManager"}]}]})");
    Build(R"({"name": "Toilet", "components": [{"type": "EarningFacility", "moneyLocker": "Pile"}],
        "children": [{"name": "Pile", "position": [6, 0, 0], "components": [{"type": "MoneyLocker"}]}]})");
    auto* guest = Build(R"({"name": "Guest", "position": [0, 0, 3], "components": [{"type": "TestGuest"}]})")
                      ->GetComponent<TestGuest>();
    auto* facility = World().FindNode("Toilet")->GetComponent<EarningFacility>();
    // The facility names its pile as text in the scene, so one short frame runs before the
    // resolved handle is read.
    Frame(0.001f);
    EXPECT_EQ(facility->moneyLocker->GetNode()->Name(), "Pile");

    facility->EarnMoney(guest);
    FlyManager* fly = FlyManager::Instance();
    ASSERT_EQ(fly->FlightCount(), 3u);
    Frame(0.02f);  // one step along each curve: still close to the start
    for (size_t i = 0; i < fly->FlightCount(); ++i) {
        // The guest stands at (0, 0, 3), so the pieces must start at (0, 1, 3). The 0.5 tolerance
        // allows for the step already flown but still rejects a start at the guest's feet, which
        // is 1 away.
        const Vec3 at = fly->Flight(i).Target()->Position();
        EXPECT_LT(glm::length(at - Vec3(0, 1, 3)), 0.5f) << i;
    }
    Run(0.5);
    EXPECT_EQ(facility->moneyLocker->MoneyCount(), 3u);
}

}  // namespace
