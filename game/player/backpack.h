#pragma once
/// The money stack the avatar carries on its back.
///   Backpack        the count of carried pieces and the visible ones, bottom first; at most
///                   mMaxAmount are shown, the rest exist only as the count
///   DynamicMoney    on every money piece: once linked it chases the piece below it
///   DynamicManager  the chain of linked pieces, bottom first; parent of all but the bottom one
/// Pieces sit 0.13 apart; each fixed step every piece covers 75 % of the horizontal distance to
/// the piece below, so the stack bends behind the walking avatar.
#include <functional>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "game/core/singleton_mono.h"

class Money;

class Backpack : public engine::Component {
public:
    /// Refreshes the gaming panel's money label after the carried count changed. The screens
    /// set it (to GameManager's gaming panel RefreshMoneyShow); until then nothing is shown.
    static inline std::function<void()> refreshMoneyShow;

    static void DeclareFields(engine::FieldList<Backpack>& f);

    /// Pieces carried, shown or not.
    int moneyAmount() const { return mCurAmount; }
    /// A piece joins the stack: counted, and shown on top while fewer than mMaxAmount are
    /// shown; beyond that it goes back to the pool.
    void AddMoney(Money* rMoney);
    /// A piece leaves the stack for the caller, who gives it back to the pool when done. Only
    /// while moneyAmount() > 0. A hidden piece is a fresh pool piece placed on the top piece.
    Money* RemoveMoney();
    /// The stack a new scene starts with: rPieces carried (the saved stack), the first
    /// mMaxAmount of them shown. Not earnings: they were counted when first picked up.
    void Restore(int rPieces);

    /// The visible pieces, bottom first.
    const std::vector<engine::Handle<Money>>& AllMoney() const { return mAllMoney; }
    int MaxAmount() const { return mMaxAmount; }

private:
    void RefreshMoneyShow() const;

    std::vector<engine::Handle<Money>> mAllMoney;
    int mMaxAmount = 20;
    int mCurAmount = 0;
};

class DynamicMoney : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<DynamicMoney>& f) {}

    /// Links this piece on top of the chain: the bottom piece sits on the avatar's Backpack,
    /// any other 0.13 above the piece below.
    void AddToDynamicManager();
    void IsOpenFollow(bool rIsWork) { mIsWork = rIsWork; }
    void Clear() { mParentCube = nullptr; }
    /// The follow step.
    void FixedUpdate() override;

    bool IsWork() const { return mIsWork; }
    DynamicMoney* ParentCube() const { return mParentCube.Get(); }

private:
    friend class DynamicManager;
    bool mIsWork = false;
    engine::Handle<DynamicMoney> mParentCube;
};

class DynamicManager : public Singleton_Mono<DynamicManager> {
public:
    static void DeclareFields(engine::FieldList<DynamicManager>& f) {
        f.Inherit<Singleton_Mono<DynamicManager>>();
    }

    /// Appends a piece not yet in the chain; every piece but the bottom one moves under this
    /// manager's node, keeping its world pose.
    void AddDynamicMoney(DynamicMoney* rDynamicMoney);
    /// Stops the piece following and takes it out of the chain.
    void RemoveDynamicMoney(DynamicMoney* rDynamicMoney);

    /// The linked pieces, bottom first.
    const std::vector<engine::Handle<DynamicMoney>>& DynamicCubeList() const { return mDynamicCubeList; }

private:
    std::vector<engine::Handle<DynamicMoney>>::iterator Find(DynamicMoney* rDynamicMoney);

    std::vector<engine::Handle<DynamicMoney>> mDynamicCubeList;
};
