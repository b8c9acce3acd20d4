// The guide's situation follows the scene as it changes shape: pads and piles that come, go,
// are switched off or moved under a bought team, and a pile that gets its touch box.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/guide_target.h"
#include "test_support.h"

namespace {

// Both helpers gather the situation anew on every call, so each check in the test reads the scene
// as it stands after the change just made.
class GuideSituationTest : public GameTest {
protected:
    std::vector<int> PadPrices() {
        std::vector<int> out;
        for (const auto& pad : GatherGuideSituation(World()).pads) out.push_back(pad.remaining);
        return out;
    }
    std::vector<float> PileXs() {
        std::vector<float> out;
        for (const auto& pile : GatherGuideSituation(World()).piles) out.push_back(pile.position.x);
        return out;
    }
};

TEST_F(GuideSituationTest, PadsAndPilesAreSeenAsTheSceneChangesShape) {
    engine::Node* first = Build(R"({"name": "Pad40", "components": [{"type": "BuyLocation", "Amount": 40}]})");
    Build(R"({"name": "Pile", "position": [3, 0, 0], "components": [{"type": "MoneyLocker"}]})");
    engine::Node* bought = Build(R"({"name": "Bought", "components": [{"type": "BuyTeam"}]})");
    // The team is bought before it has a pad, so it affects no price until a pad is moved under
    // it.
    bought->GetComponent<BuyTeam>()->BuyStage();
    EXPECT_EQ(PadPrices(), std::vector<int>{40});
    // Without a touch box the pile is reported at its node's own position.
    EXPECT_EQ(PileXs(), std::vector<float>{3});

    engine::Node* second = Build(R"({"name": "Pad90", "components": [{"type": "BuyLocation", "Amount": 90}]})");
    EXPECT_EQ(PadPrices(), (std::vector<int>{40, 90})) << "a new pad";
    first->SetActive(false);
    EXPECT_EQ(PadPrices(), std::vector<int>{90}) << "a pad switched off";
    first->SetActive(true);
    // The pad returns to its earlier place ahead of the 90 one; the comparison is by order as well
    // as by price.
    EXPECT_EQ(PadPrices(), (std::vector<int>{40, 90})) << "switched on again";
    second->GetComponent<BuyLocation>()->Amount = 70;
    EXPECT_EQ(PadPrices(), (std::vector<int>{40, 70})) << "a price paid in part";
    // The pad stays active with its price of 40 unpaid; its bought parent alone takes it out of
    // the list.
    first->SetParent(bought);
    EXPECT_EQ(PadPrices(), std::vector<int>{70}) << "a pad moved under a bought team";

    engine::Node* pile = World().FindNode("Pile");
    auto* box = pile->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {2, 0, 0};
    // Node at 3 plus box centre at 2 gives 5. After the move to 1 the same centre gives 3.
    EXPECT_EQ(PileXs(), std::vector<float>{5}) << "the pile's touch box";
    pile->SetPosition({1, 0, 0});
    EXPECT_EQ(PileXs(), std::vector<float>{3}) << "the pile moved";
    World().Destroy(pile);
    // The check comes after a full frame, so it says nothing about the moment right after Destroy.
    Frame();
    EXPECT_TRUE(PileXs().empty()) << "the pile gone";
}

}  // namespace
