/*
 * Runs a coin burst as one timed sequence over UI nodes. The public Init moves the effect to its
 * start, the private one fills it with coins and starts Fly, which scatters the coins by anchored
 * position, waits, then sends them off singly by screen point. The two position helpers convert
 * between those spaces, and the last coin's landing ends the burst.
 */
#include "game/effects/money_reward_effect.h"

#include <cmath>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/ui/rect_transform.h"

ENGINE_COMPONENT(MoneyRewardEffect);

engine::Vec3 MoneyRewardEffect::UiWorldPosition(const engine::Node* rNode) {
    const engine::Vec2 p = engine::ComputeUiSpace(rNode).origin;
    return {p.x, p.y, 0.0f};
}

void MoneyRewardEffect::SetUiWorldPosition(engine::Node* rNode, engine::Vec3 rWorld) {
    const engine::Vec2 origin = engine::ComputeUiSpace(rNode).origin;
    const engine::Vec2 parentScale = engine::ComputeUiSpace(rNode->Parent()).scale;
    const engine::Vec2 delta = engine::Vec2(rWorld.x, rWorld.y) - origin;
    // Screen pixels become parent units: under a parent scale of 2, a 100 pixel move adds 50. An
    // axis with zero scale stays put instead of dividing by zero.
    const engine::Vec2 local(parentScale.x != 0 ? delta.x / parentScale.x : 0.0f,
                             parentScale.y != 0 ? delta.y / parentScale.y : 0.0f);
    if (auto* rect = rNode->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition += local;
    } else {
        rNode->SetLocalPosition(rNode->LocalPosition() + engine::Vec3(local.x, local.y, 0.0f));
    }
}

void MoneyRewardEffect::Init(engine::Vec3 rStartWorldPos, engine::Vec3 rTargetPos, int rCount, float rRadius,
                             std::function<void()> rCallBack) {
    SetUiWorldPosition(GetNode(), rStartWorldPos);
    Init(rTargetPos, rCount, rRadius, std::move(rCallBack));
}

void MoneyRewardEffect::Init(engine::Vec3 rTargetPos, int rCount, float rRadius,
                             std::function<void()> rCallBack) {
    engine::Node* node = GetNode();
    if (rCount >= 2) {
        engine::Node* coin = node->GetChild(0);
        // Counting starts at 1 because the template's own coin is the first: 20 coins need 19
        // copies, and a count below 2 still leaves one.
        for (int i = 1; i < rCount; ++i) engine::Instantiate(*GetWorld(), coin, node);
    }
    StartSequence(Fly(rTargetPos, rRadius, std::move(rCallBack)));
}

engine::Sequence MoneyRewardEffect::Fly(engine::Vec3 rTargetPos, float rRadius,
                                        std::function<void()> rCallBack) {
    engine::Node* node = GetNode();
    // Handles, not raw pointers, because a coin may be destroyed while the sequence waits.
    std::vector<engine::Handle<engine::Node>> coins;
    for (size_t i = 0; i < node->ChildCount(); ++i) coins.emplace_back(node->GetChild(i));

    engine::Random& random = engine::GetRandom();
    for (auto& coin : coins) {
        const float angle = random.Range(0.0f, kMaxAngle);
        const float distance = random.Range(kMinDistance * rRadius, rRadius);
        auto* rect = coin->GetComponent<engine::RectTransform>();
        const engine::Vec2 from = rect->anchoredPosition;
        const engine::Vec2 to = from + engine::Vec2(std::cos(angle), std::sin(angle)) * distance;
        engine::Tweens().Value(
            from, to, kScatterTime, [rect](engine::Vec2 rPos) { rect->anchoredPosition = rPos; }, rect);
    }
    // The wait outlasts the 0.2 second scatter, so the two tweens never write a coin's anchored
    // position together.
    co_await engine::Wait{kScatterWait};

    auto flyHome = [rTargetPos](engine::Node* rCoin) {
        return engine::Tweens().Value(
            UiWorldPosition(rCoin), rTargetPos, kFlyTime,
            [rCoin](engine::Vec3 rPos) { SetUiWorldPosition(rCoin, rPos); }, rCoin);
    };
    // The last coin is held back to carry the completion. With 20 coins, 19 intervals pass, so it
    // leaves at about 0.87 seconds and lands at 1.27.
    for (size_t i = 0; i + 1 < coins.size(); ++i) {
        if (engine::Node* coin = coins[i].Get()) flyHome(coin);
        co_await engine::Wait{kStreamInterval};
    }
    engine::Handle<engine::Node> self(node);
    // The callback runs before the hiding and might destroy the effect, so the node is looked up
    // again through its handle.
    auto land = [self, rCallBack] {
        if (rCallBack) rCallBack();
        if (engine::Node* n = self.Get()) n->SetActive(false);
    };
    if (engine::Node* last = coins.empty() ? nullptr : coins.back().Get()) {
        flyHome(last).OnComplete(land);
    } else {
        // Without a last coin to wait for, the burst completes at once, so the callback is not
        // lost.
        land();
    }
}
