// The coin burst: the number of coins, the scatter radius, coins leaving for the counter one
// after the other, the completion action after the last one, and bursts side by side.
#include <cmath>
#include <vector>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/ui/ui.h"
#include "game/effects/money_effect_factory.h"
#include "game/effects/money_reward_effect.h"
#include "test_support.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CoinBurstTest : public GameTest {
protected:
    CoinBurstTest() {
        canvas = Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]})");
    }
    MoneyRewardEffect* Burst(int rCount, std::function<void()> rDone = nullptr, float rRadius = kRadius) {
        MoneyRewardEffect* fx = MoneyEffectFactory::GetCoinRewardEffect(canvas);
        // Init starts the burst at once. The action is moved in, so the effect keeps it after this
        // helper returns.
        fx->Init(kStart, kTarget, rCount, rRadius, std::move(rDone));
        return fx;
    }
    // Returns the coins in child order, which is also the order in which they are expected to
    // leave.
    static std::vector<engine::Node*> Coins(MoneyRewardEffect* rFx) {
        std::vector<engine::Node*> coins;
        for (size_t i = 0; i < rFx->GetNode()->ChildCount(); ++i)
            coins.push_back(rFx->GetNode()->GetChild(i));
        return coins;
    }
    static Vec2 At(engine::Node* rCoin) {
        const Vec3 p = MoneyRewardEffect::UiWorldPosition(rCoin);
        return {p.x, p.y};
    }
    // The small margin absorbs rounding in the summed frame times. With frames of 1/120 s, 0.25 s
    // is 30 frames, and a sum just below 0.25 would otherwise cost a 31st.
    void RunFor(double rSeconds) {
        const double start = rt.GetTime().time;
        while (rt.GetTime().time - start < rSeconds - 1e-6) Frame();
    }

    static constexpr float kRadius = 200.0f;
    static inline const Vec3 kStart{540, 600, 0};
    static inline const Vec3 kTarget{900, 1800, 0};
    engine::Node* canvas = nullptr;
};

TEST_F(CoinBurstTest, CountCoinsStartAtThePressedButton) {
    struct Case {
        int count;
        size_t coins;
    };
    // A count of 0 still gives one coin, so there is always a last coin to run the completion
    // action after.
    for (const Case& c : {Case{20, 20}, Case{2, 2}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.count);
        MoneyRewardEffect* fx = Burst(c.count);
        EXPECT_EQ(fx->GetNode()->Parent(), canvas);
        ASSERT_EQ(Coins(fx).size(), c.coins);
        // No frame has run since the burst began, so all coins must still lie on the start point,
        // apart from float rounding.
        for (engine::Node* coin : Coins(fx)) EXPECT_LT(glm::length(At(coin) - Vec2(540, 600)), 0.01f);
    }
}

TEST_F(CoinBurstTest, CoinsScatterBetweenAQuarterRadiusAndTheRadius) {
    for (float radius : {200.0f, 80.0f}) {
        SCOPED_TRACE(radius);
        MoneyRewardEffect* fx = Burst(20, nullptr, radius);
        // Start points are kept in anchored units, the same units as the radius, so the canvas
        // scale does not enter the distances.
        std::vector<Vec2> from;
        for (engine::Node* coin : Coins(fx))
            from.push_back(coin->GetComponent<engine::RectTransform>()->anchoredPosition);
        // The first coin leaves at 0.3 s, so at 0.25 s the distances show the scatter alone.
        RunFor(0.25);  // scattered, none left yet
        float nearest = 1e9f, farthest = 0.0f;
        for (size_t i = 0; i < from.size(); ++i) {
            const Vec2 to = Coins(fx)[i]->GetComponent<engine::RectTransform>()->anchoredPosition;
            const float d = glm::length(to - from[i]);
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        // For a radius of 200 the coins must lie between 50 and 200 from the start, and for 80
        // between 20 and 80.
        EXPECT_GE(nearest, 0.25f * radius - 0.01f);
        EXPECT_LE(farthest, radius + 0.01f);
        EXPECT_GT(farthest - nearest, 0.1f * radius);  // spread out, not one ring
        // Lets this burst end before the next radius. The twentieth coin leaves at about 0.3 + 19
        // * 0.03 = 0.87 s and flies for 0.4 s, well within the 1.75 s in total.
        RunFor(1.5);
    }
}

TEST_F(CoinBurstTest, CoinsLeaveInChildOrderAFewHundredthsApartAndTheActionRunsOnceAfterTheLast) {
    int calls = 0;
    double calledAt = -1;
    const double start = rt.GetTime().time;
    // The action refers to locals of this test, so the burst has to finish before they go out of
    // scope; the loop below runs to 2 s.
    MoneyRewardEffect* fx = Burst(20, [&] {
        ++calls;
        calledAt = rt.GetTime().time - start;
    });
    const std::vector<engine::Node*> coins = Coins(fx);
    RunFor(0.25);
    std::vector<Vec2> rest;
    for (engine::Node* coin : coins) rest.push_back(At(coin));
    // -1 means not left yet. A coin's time is taken once, on the first frame that finds it off its
    // resting place.
    std::vector<double> left(coins.size(), -1);
    while (rt.GetTime().time - start < 2.0) {
        Frame();
        for (size_t i = 0; i < coins.size(); ++i)
            if (left[i] < 0 && glm::length(At(coins[i]) - rest[i]) > 0.01f)
                left[i] = rt.GetTime().time - start;
    }
    const double frame = 1.0 / 120.0;
    EXPECT_NEAR(left[0], 0.3, 2 * frame);
    for (size_t i = 1; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        // A gap of 0.03 s is 3.6 frames of 1/120 s, so it is seen as 4 frames or 0.033 s. Three
        // frames (0.025 s) would be too early and five (0.042 s) too late.
        EXPECT_GE(left[i] - left[i - 1], 0.03 - 1e-4);
        EXPECT_LE(left[i] - left[i - 1], 0.03 + frame + 1e-4);
    }
    EXPECT_EQ(calls, 1);
    // The action belongs to the arrival of the last coin, 0.4 s after it left, and not to its
    // departure.
    EXPECT_NEAR(calledAt, left.back() + 0.4, 2 * frame);
    EXPECT_FALSE(fx->GetNode()->ActiveSelf());
    fx->GetNode()->SetActive(true);  // to read where they are
    for (engine::Node* coin : coins) EXPECT_LT(glm::length(At(coin) - Vec2(900, 1800)), 0.5f);
}

TEST_F(CoinBurstTest, TwoBurstsInQuickSuccessionRunTheirOwnActions) {
    int first = 0, second = 0;
    MoneyRewardEffect* a = Burst(20, [&] { ++first; });
    Frame();
    // The first burst is still running, so the factory has to hand out another effect. Reusing the
    // first would lose its coins or its action.
    MoneyRewardEffect* b = Burst(20, [&] { ++second; });
    EXPECT_NE(a, b);
    EXPECT_EQ(Coins(a).size(), 20u);
    EXPECT_EQ(Coins(b).size(), 20u);
    RunFor(2.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(a->GetNode()->ActiveSelf());
    EXPECT_FALSE(b->GetNode()->ActiveSelf());
}

TEST_F(CoinBurstTest, UiWorldPositionIsWhereTheNodeIsDrawn) {
    rt.GetInput().SetScreenSize({540, 960});
    engine::Node* box = Build(R"({"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
        "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-40, 60], "sizeDelta": [100, 50]}]})",
                              canvas);
    // On this screen a canvas unit is half a pixel. The box hangs on the right edge, so 540 - 40 *
    // 0.5 = 520 across and 60 * 0.5 = 30 up. Its pivot is its lower right corner, which makes the
    // position equal to that corner.
    EXPECT_EQ(engine::ComputeUiSpace(box).ScreenRect().max.x, 520.0f);
    const Vec3 at = MoneyRewardEffect::UiWorldPosition(box);
    EXPECT_FLOAT_EQ(at.x, 520.0f);
    EXPECT_FLOAT_EQ(at.y, 30.0f);
    MoneyRewardEffect::SetUiWorldPosition(box, {100, 200, 0});
    // Setting must undo the same scale and anchors that reading applies, so the round trip has to
    // return the point.
    EXPECT_LT(glm::length(MoneyRewardEffect::UiWorldPosition(box) - Vec3(100, 200, 0)), 1e-3f);
}

}  // namespace
