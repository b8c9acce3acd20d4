// The hotel scene as shipped: the avatar collects the starting cash pile and buys the first
// counter through the pointer alone; the snapshot reports it.
#include <gtest/gtest.h>

#include "engine/app/scene_manager.h"
#include "game/core/game_data.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/camera_follow.h"
#include "game/player/money_locker.h"
#include "game/snapshot.h"
#include "player_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class HotelSceneTest : public PlayerFixture {
protected:
    void LoadHotel() {
        rt.Scenes().LoadNow(World(), 1);
        Frame();
    }
    /// Drags from the screen centre toward rTarget until the avatar stands within rNear of it,
    /// then lifts the finger. False when it never gets there.
    bool WalkTo(Vec3 rTarget, float rNear = 0.3f) {
        const Vec2 centre(540, 960);
        Press(centre);
        for (int i = 0; i < 120 * 20; ++i) {
            const Vec3 to = rTarget - Avatar()->Position();
            if (glm::length(Vec2(to.x, to.z)) < rNear) {
                Lift(centre);
                return true;
            }
            Drag(centre + glm::normalize(Vec2(to.x, to.z)) * 200.0f);
        }
        Lift(centre);
        return false;
    }
};

TEST_F(HotelSceneTest, AvatarCollectsTheStartingPileAndBuysTheFirstCounter) {
    LoadHotel();
    ASSERT_NE(Player(), nullptr);
    auto* pile = World().FindPath("Lobby/Desk0/CashPile")->GetComponent<MoneyLocker>();
    EXPECT_EQ(pile->MoneyCount(), 10u);  // a new game starts with a filled pile
    auto* pad = World().FindPath("Lobby/Desk0/Pad")->GetComponent<BuyLocation>();
    EXPECT_EQ(pad->DataMoneyName(), "CheckArea_0_0_Money");
    EXPECT_EQ(pad->mAmountText->text, "40");
    engine::Node* counter = World().FindPath("Lobby/Desk0/Counter");
    EXPECT_FALSE(counter->ActiveSelf());

    ASSERT_TRUE(WalkTo(pile->GetNode()->Position() + Vec3(0.6f, 0, 0)));
    Run(1.0);
    EXPECT_EQ(Player()->BackMoneyAmount(), 10);
    EXPECT_EQ(GameData::PlayerTotalEarnMoney(), 50);

    ASSERT_TRUE(WalkTo(pad->GetNode()->Position()));
    Run(1.5);
    EXPECT_EQ(Player()->BackMoneyAmount(), 2);
    EXPECT_TRUE(GameData::IsBuildingUnlocked("CheckArea_0_0"));
    EXPECT_TRUE(World().FindPath("Lobby/Desk0")->GetComponent<BuyTeam>()->IsBought());
    EXPECT_TRUE(counter->ActiveSelf());
    EXPECT_EQ(counter->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(pad->GetNode()->ActiveSelf());

    // The camera kept its start offset to the avatar, give or take its easing.
    auto* camera = World().FindNode("Main Camera")->GetComponent<CameraFollow>();
    EXPECT_LT(glm::length(Avatar()->Position() - camera->Offset() - camera->GetNode()->Position()), 0.05f);

    const nlohmann::json player = GameSnapshot()["player"];
    EXPECT_EQ(player["carried"], 2);
    const Vec3 at = Avatar()->Position();
    EXPECT_EQ(player["position"], nlohmann::json({at.x, at.y, at.z}));
}

TEST_F(HotelSceneTest, BoughtCounterIsStandingOnTheNextRun) {
    GameData::BuildingUnlock("CheckArea_0_0");
    GameData::SetIsFinishFistStep(true);
    LoadHotel();
    EXPECT_TRUE(World().FindPath("Lobby/Desk0/Counter")->ActiveSelf());
    EXPECT_FALSE(World().FindPath("Lobby/Desk0/Pad")->ActiveSelf());
    EXPECT_EQ(World().FindPath("Lobby/Desk0/CashPile")->GetComponent<MoneyLocker>()->MoneyCount(), 0u);
}

}  // namespace
