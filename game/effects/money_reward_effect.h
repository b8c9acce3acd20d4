#pragma once
/// MoneyRewardEffect: the coin burst of a reward. Coins spring out of the pressed button,
/// scatter for a moment, then stream one after the other into the money counter; when the last
/// coin lands the screen's completion action runs and the effect hides (it is not reused).
///
///   MoneyRewardEffect* fx = MoneyEffectFactory::GetCoinRewardEffect(panelRoot->Parent());
///   fx->Init(MoneyRewardEffect::UiWorldPosition(button), MoneyRewardEffect::UiWorldPosition(counter),
///            20, 200, [] { ... });
///
/// Its template ("UIPrefabs/CoinRewardEffect") is a UI node with exactly one child, the coin;
/// the effect copies it to make the others. A UI node's world position is the screen point
/// (pixels, z 0) of its pivot, where it is drawn.
#include <functional>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

class MoneyRewardEffect : public engine::Component {
public:
    /// Seconds the coins take to scatter.
    static constexpr float kScatterTime = 0.2f;
    /// From the scatter's start to the first coin leaving.
    static constexpr float kScatterWait = 0.3f;
    /// Between two coins leaving.
    static constexpr float kStreamInterval = 0.03f;
    /// Seconds a coin flies to the counter.
    static constexpr float kFlyTime = 0.4f;
    /// Scatter angles are drawn from [0, kMaxAngle] radians.
    static constexpr float kMaxAngle = 6.18f;
    /// Scatter distances are drawn from [kMinDistance × radius, radius].
    static constexpr float kMinDistance = 0.25f;

    /// Puts the effect at rStartWorldPos, makes rCount coins (at least the one of the template)
    /// and starts the burst towards rTargetPos with a scatter radius of rRadius UI units;
    /// rCallBack (may be empty) runs once, when the last coin arrives.
    void Init(engine::Vec3 rStartWorldPos, engine::Vec3 rTargetPos, int rCount, float rRadius,
              std::function<void()> rCallBack);

    /// Where a UI node is drawn: the screen point of its pivot.
    static engine::Vec3 UiWorldPosition(const engine::Node* rNode);
    /// Moves a UI node (its anchored position, or its local position without a RectTransform)
    /// so that its pivot is drawn at rWorld.
    static void SetUiWorldPosition(engine::Node* rNode, engine::Vec3 rWorld);

private:
    void Init(engine::Vec3 rTargetPos, int rCount, float rRadius, std::function<void()> rCallBack);
    engine::Sequence Fly(engine::Vec3 rTargetPos, float rRadius, std::function<void()> rCallBack);
};
