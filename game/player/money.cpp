/*
 * Carries a money piece from a pile to the avatar with chained tweens, and keeps idle pieces
 * queued for reuse. FlyToPlayer reports the piece as on the way, then starts an endless spin and a
 * hop; the end of the hop starts the flight, and the end of the flight runs LandOnPlayer, which
 * gives the piece to PlayerController and stops the spin. MoneyPool hands out queued pieces before
 * it instantiates new ones.
 */
#include "game/player/money.h"

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "game/player/backpack.h"
#include "game/player/player_controller.h"

ENGINE_COMPONENT(Money);
ENGINE_COMPONENT(MoneyPool);

namespace {
/// The collection spin turns to random angles below this (degrees) every loop.
constexpr int kSpinAngleLimit = 180;
constexpr float kSpinTime = 0.5f;
/// The hop out of the pile, then the flight to the avatar.
constexpr float kHopTime = 0.3f;
constexpr float kToPlayerTime = 0.3f;
}  // namespace

// --- Money ------------------------------------------------------------------

void Money::Start() {
    mDynamicMoney = GetComponent<DynamicMoney>();
}

DynamicMoney* Money::GetDynamicMoney() {
    // Looked up here as well as in Start, so the call also works on a piece whose Start has not
    // run yet.
    if (!mDynamicMoney) mDynamicMoney = GetComponent<DynamicMoney>();
    return mDynamicMoney.Get();
}

void Money::SetDynamicMoney() {
    GetDynamicMoney()->AddToDynamicManager();
}

void Money::FlyToPlayer(engine::Vec3 rDir) {
    engine::Node* node = GetNode();
    engine::Random& random = engine::GetRandom();
    const float a = static_cast<float>(random.Range(0, kSpinAngleLimit));
    const float b = static_cast<float>(random.Range(0, kSpinAngleLimit));
    // Through the full angles, restarting for ever, until the piece lands.
    if (PlayerController* player = PlayerController::Instance()) player->PieceOnTheWay();
    mRotateTweener = engine::Tweens()
                         .Rotate(node, engine::Vec3(a, b, 0), kSpinTime, engine::RotateMode::FullAngles)
                         .SetLoops(-1, engine::LoopType::Restart);
    // MoneyLocker::HandInMoney passes a unit or zero vector, so its hops cover at most one unit: a
    // piece offset (0.4, 0.15, 0.4) from the pile is lifted by 0.6 to (0.4, 0.75, 0.4), which
    // normalises to about (0.43, 0.80, 0.43).
    engine::Tweens()
        .Move(node, node->Position() + rDir, kHopTime)
        .OnComplete([self = engine::Handle<Money>(this)] {
            engine::Node* piece = self->GetNode();
            // The avatar's position is taken now, when the hop is over.
            const engine::Vec3 to =
                PlayerController::Instance()->GetNode()->Position() + engine::Vec3(0, 1, 0);
            engine::Tweens().Move(piece, to, kToPlayerTime).OnComplete([self] { self->LandOnPlayer(); });
        });
}

void Money::LandOnPlayer() {
    // Added before the on-the-way count drops, so HeldPieces does not lose the piece in between.
    PlayerController::Instance()->AddMoneyToBack(this);
    PlayerController::Instance()->PieceArrived();
    // Not completed: the piece keeps the rotation the stack gave it.
    mRotateTweener.Kill(false);
}

bool Money::IsSpinning() const {
    return mRotateTweener.IsActive();
}

// --- MoneyPool --------------------------------------------------------------

void MoneyPool::DeclareFields(engine::FieldList<MoneyPool>& f) {
    f.Inherit<Singleton_Mono<MoneyPool>>().Field("mMoneyPrefab", &MoneyPool::mMoneyPrefab).Required().Template();
}

void MoneyPool::OnDestroy() {
    // A set mTemplate means Load has run; a pool that never made a piece releases nothing.
    if (mTemplate) engine::Runtime::Get().GetResources().Release(mMoneyPrefab);
    mTemplate.reset();
}

Money* MoneyPool::GetInstance() {
    if (!mInstanceQueue.empty()) {
        Money* money = mInstanceQueue.front().Get();
        mInstanceQueue.pop_front();
        money->GetNode()->SetActive(true);
        return money;
    }
    engine::Runtime& rt = engine::Runtime::Get();
    if (!mTemplate) mTemplate = rt.GetResources().Load(mMoneyPrefab);
    engine::Node* node = engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *mTemplate, nullptr);
    ++mCreatedCount;
    return node->GetComponent<Money>();
}

void MoneyPool::RecoveryInstance(Money* rMoney) {
    // Call once per piece taken out: a piece queued twice would be handed to two callers.
    mInstanceQueue.push_back(rMoney);
    engine::Node* node = rMoney->GetNode();
    node->SetActive(false);
    node->SetParent(GetNode(), true);
    node->SetLocalScale({0, 0, 0});
}
