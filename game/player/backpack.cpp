/*
 * Keeps the carried money as a count plus a limited stack of visible pieces, and makes that stack
 * trail the avatar. Backpack decides whether a piece is shown or only counted, DynamicMoney links
 * a shown piece to the one below and follows it, and DynamicManager holds the chain in order. The
 * count and the visible list differ once the count passes mMaxAmount, so both adding and removing
 * compare the two.
 */
#include "game/player/backpack.h"

#include <algorithm>

#include "game/core/game_data.h"
#include "game/player/money.h"
#include "game/player/player_controller.h"

ENGINE_COMPONENT(Backpack);
ENGINE_COMPONENT(DynamicMoney);
ENGINE_COMPONENT(DynamicManager);

namespace {
/// Height of one piece in the stack.
constexpr float kStackSpacing = 0.13f;
/// Share of the horizontal distance to the piece below covered on each fixed step.
constexpr float kFollowRate = 0.75f;
}  // namespace

// --- Backpack ---------------------------------------------------------------

void Backpack::DeclareFields(engine::FieldList<Backpack>& f) {
    f.Field("mMaxAmount", &Backpack::mMaxAmount).Above(0);
}

void Backpack::RefreshMoneyShow() const {
    if (refreshMoneyShow) refreshMoneyShow();
}

void Backpack::AddMoney(Money* rMoney) {
    ++mCurAmount;
    RefreshMoneyShow();
    // The count already includes this piece: with a maximum of 20, the 20th is shown and the 21st
    // goes back to the pool.
    if (mCurAmount > mMaxAmount) {
        // Beyond the shown maximum the piece only counts.
        MoneyPool::Instance()->RecoveryInstance(rMoney);
        return;
    }
    mAllMoney.push_back(rMoney);
    engine::Node* node = rMoney->GetNode();
    node->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    node->SetLocalScale({1, 1, 1});
    rMoney->SetDynamicMoney();
}

void Backpack::Restore(int rPieces) {
    // AddMoney raises mCurAmount in step with i. Restoring 35 pieces into an empty pack with a
    // maximum of 20 adds 20 shown ones, and the line below lifts the count to 35. A smaller
    // rPieces than the current count changes nothing.
    for (int i = mCurAmount; i < rPieces && i < mMaxAmount; ++i) AddMoney(MoneyPool::Instance()->GetInstance());
    mCurAmount = std::max(mCurAmount, rPieces);
    RefreshMoneyShow();
}

Money* Backpack::RemoveMoney() {
    // The count before removal decides the case: at 21 of 20 a hidden piece leaves, at 20 the top
    // visible one does.
    const int count = mCurAmount;
    mCurAmount = count - 1;
    RefreshMoneyShow();
    engine::Node* top = mAllMoney.back()->GetNode();
    if (count > mMaxAmount) {
        // A hidden piece: a fresh one leaves from the top of the stack, which stays as it is.
        Money* money = MoneyPool::Instance()->GetInstance();
        engine::Node* node = money->GetNode();
        node->SetPosition(top->Position());
        node->SetRotation(top->Rotation());
        node->SetLocalScale({1, 1, 1});
        return money;
    }
    Money* money = mAllMoney.back().Get();
    mAllMoney.pop_back();
    // Unlinking stops the follow step, which would otherwise keep pulling the piece back while the
    // caller moves it.
    DynamicManager::Instance()->RemoveDynamicMoney(money->GetDynamicMoney());
    return money;
}

// --- DynamicMoney -----------------------------------------------------------

void DynamicMoney::AddToDynamicManager() {
    mIsWork = true;
    DynamicManager* manager = DynamicManager::Instance();
    engine::Node* node = GetNode();
    // The chain is read before this piece joins it, so its last entry is the piece below and not
    // this one.
    const auto& chain = manager->DynamicCubeList();
    if (chain.empty()) {
        // The bottom piece rides on the avatar's back.
        node->SetParent(PlayerController::Instance()->GetBackpack()->GetNode(), true);
        node->SetLocalPosition({0, 0, 0});
        node->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    } else {
        mParentCube = chain.back();
        engine::Node* below = mParentCube->GetNode();
        node->SetPosition(below->Position() + engine::Vec3(0, kStackSpacing, 0));
        node->SetRotation(below->Rotation());
    }
    manager->AddDynamicMoney(this);
}

void DynamicMoney::FixedUpdate() {
    if (!mIsWork) return;
    DynamicMoney* parent = mParentCube.Get();
    // The bottom piece has no parent link and moves with the backpack node instead.
    if (!parent) return;
    engine::Node* node = GetNode();
    engine::Node* below = parent->GetNode();
    const engine::Vec3 p = node->Position();
    const engine::Vec3 q = below->Position();
    const engine::Vec3 target(q.x, p.y, q.z);  // the piece keeps its own height
    // A horizontal gap of 1 shrinks to 0.25 after one step and 0.0625 after two if the piece below
    // stands still.
    node->SetPosition(p + (target - p) * kFollowRate);
    node->SetRotation(below->Rotation());
}

// --- DynamicManager ---------------------------------------------------------

std::vector<engine::Handle<DynamicMoney>>::iterator DynamicManager::Find(DynamicMoney* rDynamicMoney) {
    return std::find_if(
        mDynamicCubeList.begin(), mDynamicCubeList.end(),
        [rDynamicMoney](const engine::Handle<DynamicMoney>& h) { return h.Get() == rDynamicMoney; });
}

void DynamicManager::AddDynamicMoney(DynamicMoney* rDynamicMoney) {
    if (Find(rDynamicMoney) != mDynamicCubeList.end()) return;
    mDynamicCubeList.push_back(rDynamicMoney);
    // A size of 1 means this is the bottom piece, which must stay under the backpack node.
    if (mDynamicCubeList.size() > 1) rDynamicMoney->GetNode()->SetParent(GetNode(), true);
}

void DynamicManager::RemoveDynamicMoney(DynamicMoney* rDynamicMoney) {
    // Cleared before the search, so a piece that is not in the chain stops following too.
    rDynamicMoney->mIsWork = false;
    auto it = Find(rDynamicMoney);
    if (it == mDynamicCubeList.end()) return;
    mDynamicCubeList.erase(it);
    // Only this piece's own link is cut. A piece above would still point at it, so removal has to
    // start at the top, as RemoveMoney does.
    rDynamicMoney->mParentCube = nullptr;
}
