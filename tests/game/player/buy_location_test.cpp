// Purchase pads: the payment step, flight times, the saved remaining price and the purchase.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/store/sqlite_store.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/facilities/team_facility.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "player_fixture.h"

namespace {

/// A facility of purchase teams, saved under "TestArea_0_<team>", that notes the fixed step
/// of each purchase.
class PadFacility : public TeamFacility {
public:
    std::vector<long> buySteps;
    std::string TeamKey(int rIndex) const override { return "TestArea_0_" + std::to_string(rIndex); }
    void BuyFacility(::BuyTeam* rBuyTeam) override {
        buySteps.push_back(engine::Runtime::Get().GetTime().fixedStepCount);
        TeamFacility::BuyFacility(rBuyTeam);
    }
    static void DeclareFields(engine::FieldList<PadFacility>& f) { f.Inherit<TeamFacility>(); }
};

}  // namespace

ENGINE_COMPONENT(PadFacility);

namespace {

using engine::Vec3;

const std::string kKey = "TestArea_0_0_Money";

class BuyPadTest : public PlayerFixture {
protected:
    /// A shop whose one team has a pad at the origin priced rPrice; the pad's label and fill
    /// start at the given scene values.
    void BuildShop(int rPrice, const char* rLabel = "40", float rFill = 0) {
        BuildManagers();
        Build(R"({"name": "Level", "components": [{"type": "LevelManager"}]})");
        Build(
            R"({"name": "Shop", "components": [{"type": "PadFacility", "allBuyTeams": ["Team0"]}],
            "children": [{"name": "Team0", "components": [
                {"type": "BuyTeam", "buyLocation": "Pad", "showArray": ["Counter"]}],
              "children": [
                {"name": "Pad", "layer": "BuyLocation", "components": [
                    {"type": "BuyLocation", "Amount": )" +
            std::to_string(rPrice) + R"(, "mTargetAmount": )" + std::to_string(rPrice) +
            R"(, "mAmountText": "Label", "mSpriteRenderer": "."},
                    {"type": "SpriteRenderer", "shape": "RoundedQuad", "fill": )" +
            std::to_string(rFill) + R"(},
                    {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]}],
                  "children": [{"name": "Label", "components": [{"type": "TextLabel", "text": ")" +
            rLabel +
            R"("}]}]},
                {"name": "Counter", "position": [0, 0, 5], "components": [{"type": "MeshRenderer"}]}]}]})");
    }
    BuyLocation* Pad() { return World().FindNode("Pad")->GetComponent<BuyLocation>(); }
    PadFacility* Shop() { return World().FindNode("Shop")->GetComponent<PadFacility>(); }
    std::string Label() { return Pad()->mAmountText->text; }
    float Fill() { return Pad()->mSpriteRenderer->GetFloat("_Fill"); }
    int Carried() { return Player()->BackMoneyAmount(); }
    long StepCount() { return rt.GetTime().fixedStepCount; }
    /// The number of the fixed step just run (as the game reads it during that step).
    long LastStep() { return StepCount() - 1; }
};

TEST_F(BuyPadTest, PadDrainsItsPriceOnePieceAtATimeAndBuysOnce) {
    struct Case {
        int price, pieces, remaining;
    };
    for (const Case& c : {Case{40, 8, 0}, Case{42, 9, -3}}) {
        SCOPED_TRACE(c.price);
        World().UnloadScene();
        store = engine::MemoryStore();
        BuildShop(c.price);
        BuildAvatar();
        GivePieces(12);
        std::vector<long> leaves, landings;
        int carried = Carried();
        size_t idle = MoneyPool::Instance()->IdleCount();
        for (int i = 0; i < 90; ++i) {
            Steps(1);
            if (Carried() < carried) leaves.push_back(LastStep());
            if (MoneyPool::Instance()->IdleCount() > idle) {
                landings.push_back(LastStep());
                // The label shows the saved price: pieces still flying already deducted.
                EXPECT_EQ(Label(), std::to_string(store.GetInt(kKey)));
            }
            carried = Carried();
            idle = MoneyPool::Instance()->IdleCount();
        }
        ASSERT_EQ(leaves.size(), static_cast<size_t>(c.pieces));
        ASSERT_EQ(landings.size(), static_cast<size_t>(c.pieces));
        for (size_t i = 1; i < leaves.size(); ++i) EXPECT_EQ(leaves[i] - leaves[i - 1], 3);  // every 0.06 s
        // A flight of T seconds lands on the first step past T (counted from its first step).
        auto seconds = [&](size_t i) { return (landings[i] - leaves[i]) * kStep; };
        for (size_t i = 0; i + 1 < leaves.size(); ++i) {
            EXPECT_GT(seconds(i), BuyLocation::kFlyTime - 1e-4f);
            EXPECT_LE(seconds(i), BuyLocation::kFlyTime + 2 * kStep + 1e-4f);
        }
        EXPECT_GT(seconds(leaves.size() - 1), BuyLocation::kLastFlyTime - 1e-4f);
        EXPECT_LT(seconds(leaves.size() - 1), seconds(0));
        EXPECT_EQ(Shop()->buySteps, std::vector<long>{landings.back()});
        EXPECT_EQ(Carried(), 12 - c.pieces);  // the pad took no more, though the avatar stayed
        EXPECT_EQ(store.GetInt(kKey), c.remaining);
        EXPECT_EQ(Pad()->Amount, c.remaining);
        EXPECT_EQ(Label(), std::to_string(c.remaining));
        EXPECT_FLOAT_EQ(Fill(), 1.0f - static_cast<float>(c.remaining) / c.price);
        EXPECT_TRUE(GameData::IsBuildingUnlocked("TestArea_0_0"));
    }
}

TEST_F(BuyPadTest, PaymentStartsOnceTheFingerIsLiftedAndGoesOnUntilTheAvatarLeaves) {
    BuildShop(100);
    BuildAvatar({0, 0, 0});
    GivePieces(10);
    Press({500, 500});
    Steps(12);  // finger down on the pad: nothing paid
    EXPECT_EQ(Carried(), 10);
    EXPECT_FALSE(Pad()->IsRecharging());

    Lift({500, 500});
    Steps(2);
    EXPECT_EQ(Player()->CurState(), EPlayerState::Buying);
    EXPECT_TRUE(Pad()->IsRecharging());
    Steps(6);
    const int afterLift = Carried();
    EXPECT_LT(afterLift, 10);

    Press({500, 500});  // touching again without leaving the pad
    Steps(6);
    EXPECT_EQ(Player()->CurState(), EPlayerState::Moving);
    EXPECT_LT(Carried(), afterLift);

    Avatar()->SetPosition({6, 0, 0});  // off the pad
    Steps(2);
    EXPECT_FALSE(Pad()->IsRecharging());
    const int left = Carried();
    const int paid = store.GetInt(kKey);
    Steps(30);
    EXPECT_EQ(Carried(), left);
    EXPECT_EQ(store.GetInt(kKey), paid);
    EXPECT_EQ(Label(), std::to_string(paid));  // the pieces in the air still landed
    EXPECT_EQ(paid, 100 - 5 * (10 - left));
}

TEST_F(BuyPadTest, EmptyHandsPayNothingAndPaymentResumesWhenMoneyArrives) {
    BuildShop(40);
    BuildAvatar({0, 0, 0});
    Steps(20);
    EXPECT_TRUE(Pad()->IsRecharging());
    EXPECT_FALSE(store.HasKey(kKey));
    GivePieces(2);
    Steps(10);
    EXPECT_EQ(Carried(), 0);
    EXPECT_EQ(store.GetInt(kKey), 30);
}

TEST_F(BuyPadTest, PartialPaymentIsResumedAfterTheSaveIsReopened) {
    const auto dir = std::filesystem::temp_directory_path() / ("innkeep_pad_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "save.db";
    auto save = engine::SqliteStore::OpenOrRecover(file);
    rt.SetStore(save.get());

    BuildShop(40, "?", 0.2f);
    BuildAvatar({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Pad()->DataMoneyName(), kKey);
    // Nothing saved: the scene's price, label and fill stay.
    EXPECT_EQ(Pad()->Amount, 40);
    EXPECT_EQ(Label(), "?");
    EXPECT_FLOAT_EQ(Fill(), 0.2f);

    GivePieces(3);
    Avatar()->SetPosition({0, 0, 0});
    Steps(40);
    EXPECT_EQ(Carried(), 0);
    EXPECT_EQ(save->GetInt(kKey), 25);

    World().UnloadScene();
    rt.SetStore(nullptr);
    save.reset();
    save = engine::SqliteStore::OpenOrRecover(file);
    rt.SetStore(save.get());
    BuildShop(40);
    BuildAvatar({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Pad()->Amount, 25);
    EXPECT_EQ(Label(), "25");
    EXPECT_FLOAT_EQ(Fill(), 0.375f);
    EXPECT_TRUE(Shop()->buySteps.empty());

    // Five more pieces finish it.
    GivePieces(6);
    Avatar()->SetPosition({0, 0, 0});
    Steps(50);
    EXPECT_EQ(Carried(), 1);
    EXPECT_EQ(Shop()->buySteps.size(), 1u);
    World().UnloadScene();
    rt.SetStore(&store);
    save.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(BuyPadTest, PriceSavedAsPaidCompletesAPurchaseTheLastRunDidNotFinish) {
    // The run ended while the last piece was still flying: the price is saved as paid but the
    // team was never bought. The purchase completes on the first fixed step; a bought team,
    // an absent key or a partial payment changes nothing.
    struct Case {
        const char* name;
        std::optional<int> saved;
        bool bought;
        size_t purchases;
        const char* label;
    };
    for (const Case& c : {Case{"absent", std::nullopt, false, 0, "40"}, Case{"zero", 0, false, 1, "40"},
                          Case{"overpaid", -3, false, 1, "-3"}, Case{"zero, bought", 0, true, 0, "40"},
                          Case{"partial", 25, false, 0, "25"}}) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        store = engine::MemoryStore();
        if (c.saved) store.SetInt(kKey, *c.saved);
        if (c.bought) GameData::BuildingUnlock("TestArea_0_0");
        BuildShop(40);
        BuildAvatar({5, 0, 0});
        const long firstStep = StepCount();
        Frame(kStep);  // start-up and the first fixed step
        ASSERT_EQ(Shop()->buySteps.size(), c.purchases);
        if (c.purchases) {
            EXPECT_EQ(Shop()->buySteps.front(), firstStep);
        }
        Steps(20);
        EXPECT_EQ(Shop()->buySteps.size(), c.purchases);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(World().FindNode("Team0")->GetComponent<BuyTeam>()->IsBought(),
                  c.bought || c.purchases > 0);
        EXPECT_TRUE(GameData::IsBuildingUnlocked("TestArea_0_0") == (c.bought || c.purchases > 0));
    }
}

TEST_F(BuyPadTest, LayoutCommandTakesTheLabelBelowThePadAndMakesThePriceFull) {
    BuildManagers();
    engine::Node* pad = Build(R"({"name": "Pad", "components": [{"type": "BuyLocation", "Amount": 120}],
        "children": [{"name": "Text", "components": [{"type": "TextLabel"}]}]})");
    BuyLocation* location = pad->GetComponent<BuyLocation>();
    engine::TextLabel* label = location->EditorRefreshAmountText();
    EXPECT_EQ(label, pad->FindChild("Text")->GetComponent<engine::TextLabel>());
    EXPECT_EQ(location->mAmountText.Get(), label);
    EXPECT_EQ(label->text, "120");
    EXPECT_EQ(location->mTargetAmount, 120);
}

}  // namespace

namespace {

TEST_F(BuyPadTest, EachTierRaisesThePriceAndAPartPaymentStillResumes) {
    struct Case {
        int level, saved;
        int full, amount;
        const char* label;
    };
    const Case cases[] = {
        {1, 0, 40, 40, "40"},            // levels 2 and 3 are the other hotels of the first tier
        {3, 0, 64, 64, "64"},            // tier 1: eight pieces of 8
        {3, 24, 64, 24, "24"},           // a part payment of this level
        {4, 500, 64, 64, "64"},          // saved under dearer prices: no more than the price
        {90, 0, 400000, 400000, "400K"}, // tier 30: eight pieces at the cap, short on the pad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        World().UnloadScene();
        GameData::SetCurGameLevel(c.level);
        if (c.saved) GameData::SetTeamBuyMoney(kKey, c.saved);
        BuildShop(40);
        Steps(1);
        EXPECT_EQ(Pad()->mTargetAmount, c.full);
        EXPECT_EQ(Pad()->Amount, c.amount);
        EXPECT_EQ(Label(), c.label);
        GameData::SetTeamBuyMoney(kKey, 0);
    }
}

}  // namespace
