#pragma once
/// Money: one money piece in the world, worth GameData::PerMoneyValue(). Pieces are never
/// destroyed; they go back to the MoneyPool and come out again.
/// MoneyPool: the scene's pool of idle pieces, first in first out; makes a new piece from the
/// money template when it runs dry.
#include <deque>
#include <memory>
#include <string>

#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"
#include "game/core/singleton_mono.h"

class DynamicMoney;

class Money : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<Money>& f) {}

    void Start() override;
    /// Links the piece on top of the carried stack's chain (through its DynamicMoney).
    void SetDynamicMoney();
    /// Collection flight from a cash pile: spins endlessly, hops along rDir (world units) in
    /// 0.3 s, then flies to one unit above the avatar in 0.3 s and joins its carried stack.
    void FlyToPlayer(engine::Vec3 rDir);

    /// The piece's stack-follow component (found on first need).
    DynamicMoney* GetDynamicMoney();
    /// The collection spin is running.
    bool IsSpinning() const;

private:
    void LandOnPlayer();

    engine::Handle<DynamicMoney> mDynamicMoney;
    engine::TweenHandle mRotateTweener;  // the collection spin, killed on landing
};

class MoneyPool : public Singleton_Mono<MoneyPool> {
public:
    static void DeclareFields(engine::FieldList<MoneyPool>& f);

    void OnDestroy() override;
    /// An idle piece, active again, at the pose, parent and scale it had in the pool (scale 0
    /// once recycled); a new piece from the template (no parent) when none is idle. The caller
    /// places it.
    Money* GetInstance();
    /// Puts a piece back: queued, inactive, under the pool's node, scale 0.
    void RecoveryInstance(Money* rMoney);

    /// Idle pieces waiting in the queue.
    size_t IdleCount() const { return mInstanceQueue.size(); }
    /// The pieces waiting in the queue, oldest first.
    const std::deque<engine::Handle<Money>>& IdlePieces() const { return mInstanceQueue; }
    /// Pieces this pool has made from the template so far.
    int CreatedCount() const { return mCreatedCount; }

private:
    /// Resource path of the money piece template.
    std::string mMoneyPrefab = "Prefabs/Money";
    std::deque<engine::Handle<Money>> mInstanceQueue;
    std::shared_ptr<const engine::Template> mTemplate;  // loaded on first need, released on destroy
    int mCreatedCount = 0;
};
