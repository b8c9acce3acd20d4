#include "game/player/money_locker.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/app/runtime.h"
#include "game/core/game_data.h"
#include "game/player/fly_manager.h"
#include "game/player/holdings.h"
#include "game/player/money.h"

ENGINE_COMPONENT(MoneyLocker);

namespace {
constexpr int kPiecesPerLayer = 8;
constexpr float kColumnSpacing = 0.4f;
constexpr float kRowOffset = 0.4f;
constexpr float kLayerHeight = 0.15f;
/// A guest's payment flies this long into the pile.
constexpr float kHandInFlyTime = 0.3f;
/// Laid pieces grow from nothing in this time.
constexpr float kGrowTime = 0.2f;
/// Collected pieces hop outward and this much upward.
constexpr float kHopLift = 0.6f;
}  // namespace

void MoneyLocker::DeclareFields(engine::FieldList<MoneyLocker>& f) {
    f.Field("mCreateMoneyCountTime", &MoneyLocker::mCreateMoneyCountTime)
        .Field("mMaxAmount", &MoneyLocker::mMaxAmount).Above(0)
        .Field("oriAmount", &MoneyLocker::oriAmount).AtLeast(0)
        .NeedsInScene<MoneyPool>();
}

engine::Vec3 MoneyLocker::SlotPosition(int rIndex) {
    // Each layer is 4 columns × 2 rows, filled column by column.
    const int k = rIndex % kPiecesPerLayer;
    const int layer = rIndex / kPiecesPerLayer;
    return {static_cast<float>(k / 2) * kColumnSpacing, static_cast<float>(layer) * kLayerHeight,
            k % 2 == 1 ? kRowOffset : -kRowOffset};
}

engine::Vec3 MoneyLocker::GetPos() const {
    return SlotPosition(static_cast<int>(mAllMoneys.size()));
}

void MoneyLocker::Start() {
    mRestored = true;
    if (const int saved = Holdings::SavedPile(*this); saved >= 0) {
        LayPieces(saved);
        return;
    }
    if (GameData::IsFinishFistStep()) return;
    // Prices count the same pieces on every tier (a piece is worth more), so the same pile
    // buys the first desk on every level (laying stops where the pile is full).
    LayPieces(oriAmount);
}

void MoneyLocker::LayPieces(int rPieces) {
    for (int i = 0; i < rPieces && static_cast<int>(mAllMoneys.size()) <= mMaxAmount; ++i) CreateMoney();
}

int MoneyLocker::HeldPieces() const {
    // A full pile holds mMaxAmount + 1 and drops what lands on it.
    return std::min(static_cast<int>(mAllMoneys.size()) + mIncoming + mToLay, mMaxAmount + 1);
}

void MoneyLocker::LayPiecesToLay() {
    const int pieces = mToLay;
    mToLay = 0;
    LayPieces(pieces);
}

void MoneyLocker::CreateMoney() {
    // Full once it holds more than mMaxAmount: a full pile keeps mMaxAmount + 1 pieces.
    if (static_cast<int>(mAllMoneys.size()) > mMaxAmount) return;
    Money* money = MoneyPool::Instance()->GetInstance();
    engine::Node* node = money->GetNode();
    node->SetParent(GetNode(), true);
    node->SetLocalPosition(GetPos());
    node->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // Pool pieces come at scale 0: the piece grows in place.
    engine::Tweens().Scale(node, 1.0f, kGrowTime);
    mAllMoneys.push_back(money);
}

void MoneyLocker::GuestHandInMoney(engine::Vec3 rOriPos) {
    // The slot offset is added in world axes, as the payment aims at the pile.
    const engine::Vec3 endPos = GetNode()->Position() + GetPos();
    engine::Random& random = engine::GetRandom();
    const float rx = random.Range(-1.0f, -0.5f);
    const float ry = random.Range(1.0f, 2.0f);
    const float rz = random.Range(-1.0f, 1.0f);
    const engine::Vec3 midPos = rOriPos + engine::Vec3(rx, ry, rz);
    Money* money = MoneyPool::Instance()->GetInstance();
    money->GetNode()->SetLocalScale({1, 1, 1});
    ++mIncoming;
    FlyManager::Instance()->AddFlyObj(
        money->GetNode(), rOriPos, midPos, endPos, kHandInFlyTime,
        [self = engine::Handle<MoneyLocker>(this), piece = engine::Handle<Money>(money)] {
            MoneyPool::Instance()->RecoveryInstance(piece.Get());
            if (!self) return;
            --self->mIncoming;
            self->CreateMoney();
        });
}

void MoneyLocker::HandInMoney() {
    const engine::Vec3 origin = GetNode()->Position();
    for (auto& money : mAllMoneys) {
        engine::Vec3 dir = money->GetNode()->Position() - origin + engine::Vec3(0, 1, 0) * kHopLift;
        const float length = glm::length(dir);
        dir = length > 0.00001f ? dir / length : engine::Vec3(0, 0, 0);
        money->FlyToPlayer(dir);
    }
    mAllMoneys.clear();
}
