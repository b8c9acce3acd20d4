// The run's record of purchases: a team is noted once, when first seen bought, under its pad's
// key; whatever changed since the last look (a team bought, sold, made or given a key) is seen.
#include <gtest/gtest.h>

#include "game/autoplay/run_stats.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "test_support.h"

namespace {

class RunStatsTest : public GameTest {
protected:
    /// A purchase team with its pad, given the key rKey.
    BuyTeam* MakeTeam(const std::string& rName, const std::string& rKey) {
        engine::Node* node = Build(R"({"name": ")" + rName +
                                   R"(", "components": [{"type": "BuyTeam", "buyLocation": "Pad"}],
                                   "children": [{"name": "Pad", "components": [{"type": "BuyLocation"}]}]})");
        auto* team = node->GetComponent<BuyTeam>();
        team->Init(rKey);
        return team;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const RunStats::Purchase& p : stats.Purchases()) out.push_back(p.name);
        return out;
    }
    RunStats stats;
};

TEST_F(RunStatsTest, APurchaseIsNotedOnceWhenFirstSeenBought) {
    BuyTeam* before = MakeTeam("Before", "Desk_0_0");
    BuyTeam* later = MakeTeam("Later", "Desk_0_1");
    before->BuyStage();
    stats.Sample(World(), 0);  // bought before the run began: not the run's purchase
    stats.Sample(World(), 1);
    EXPECT_TRUE(stats.Purchases().empty());

    later->BuyStage();
    stats.Sample(World(), 2);
    stats.Sample(World(), 3);
    ASSERT_EQ(Names(), std::vector<std::string>{"Desk_0_1"});
    EXPECT_DOUBLE_EQ(stats.Purchases()[0].time, 2);

    // Sold and bought again in the same level: still the one purchase.
    later->RedeemStage();
    stats.Sample(World(), 4);
    later->BuyStage();
    stats.Sample(World(), 5);
    EXPECT_EQ(Names(), std::vector<std::string>{"Desk_0_1"});
}

TEST_F(RunStatsTest, ChangesSinceTheLastLookAreSeen) {
    BuyTeam* first = MakeTeam("First", "Room_1_0");
    stats.Sample(World(), 0);
    stats.Sample(World(), 1);

    // A team made since and bought.
    BuyTeam* made = MakeTeam("Made", "Room_1_1");
    made->BuyStage();
    stats.Sample(World(), 2);
    EXPECT_EQ(Names(), std::vector<std::string>{"Room_1_1"});

    // A bought team given another key is another purchase.
    first->BuyStage();
    stats.Sample(World(), 3);
    made->Init("Room_1_2");
    stats.Sample(World(), 4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Room_1_1", "Room_1_0", "Room_1_2"}));

    // A pad given a key straight (as a zone's is) counts as well.
    first->buyLocation->Init("Zone_2");
    stats.Sample(World(), 5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Room_1_1", "Room_1_0", "Room_1_2", "Zone_2"}));
}

}  // namespace
