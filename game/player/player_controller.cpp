/*
 * Turns pointer or key input into walking and a state that decides what the avatar may do when it
 * stands still. Update runs ControlMove, which reads the keys only in frames without pointer
 * activity; on both routes a release sets None, stops the character and looks for a work circle.
 * OnTriggerStay waits for None before it starts a purchase, while piles and hire triggers react on
 * entry whatever the state. The carried stack lives in the Backpack, restored in Start and saved
 * in OnDestroy.
 */
#include "game/player/player_controller.h"

#include "engine/app/runtime.h"
#include "engine/fx/sound.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/store/store.h"
#include "game/core/game_data.h"
#include "game/facilities/areas/hr_room.h"
#include "game/player/backpack.h"
#include "game/player/buy_location.h"
#include "game/player/character.h"
#include "game/player/holdings.h"
#include "game/player/money.h"
#include "game/player/money_locker.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

namespace {
bool OnLayer(const engine::Collider* rCollider, const char* rLayer) {
    return rCollider->GetNode()->Layer() == engine::layers::ByName(rLayer);
}
}  // namespace

void PlayerController::Start() {
    mCharacter = GetComponent<Character>();
    mBackpack = GetNode()->GetComponentInChildren<Backpack>();
    // The money the player carried when the game last stopped (or before a restart).
    mBackpack->Restore(Holdings::SavedCarried());
}

void PlayerController::OnDestroy() {
    engine::Runtime& rt = engine::Runtime::Get();
    // HeldPieces dereferences the backpack, so an avatar destroyed before it found one saves
    // nothing.
    if (mBackpack && rt.HasStore()) {
        engine::Store& store = rt.GetStore();
        const int held = HeldPieces();
        // The key test comes first so that a count of 0 is still written when nothing was saved
        // before; an unchanged count is not written again.
        if (!store.HasKey(Holdings::kCarriedKey) || store.GetInt(Holdings::kCarriedKey) != held)
            store.SetInt(Holdings::kCarriedKey, held);
    }
}

int PlayerController::HeldPieces() const {
    // With 12 pieces on the stack and 3 still flying this gives 15, so pieces that have left their
    // pile are not lost if the scene ends in mid-flight.
    return mBackpack->moneyAmount() + mPiecesOnTheWay;
}

Backpack* PlayerController::GetBackpack() const {
    return mBackpack.Get();
}

int PlayerController::BackMoneyAmount() const {
    return mBackpack->moneyAmount();
}

void PlayerController::AddMoneyToBack(Money* rMoney) {
    mBackpack->AddMoney(rMoney);
    engine::PlaySound("coin");
    GameData::EarnPiece();
}

Money* PlayerController::PayMoney() {
    return mBackpack->RemoveMoney();
}

void PlayerController::GiveMeMoney() {
    // Straight onto the stack without FlyToPlayer, so the on-the-way count is untouched; each gift
    // still counts as an earned piece.
    for (int i = 0; i < kGiftPieces; ++i) AddMoneyToBack(MoneyPool::Instance()->GetInstance());
}

void PlayerController::Update() {
    ControlMove();
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.devMode && rt.GetInput().KeyPressed(kGiveMoneyKey)) GiveMeMoney();
}

engine::Vec2 PlayerController::KeyDirection(const engine::Input& rInput) {
    engine::Vec2 d(0, 0);
    auto held = [&](const char* a, const char* b) { return rInput.KeyHeld(a) || rInput.KeyHeld(b); };
    if (held("Right", "D")) d.x += 1;
    if (held("Left", "A")) d.x -= 1;
    if (held("Up", "W")) d.y += 1;
    if (held("Down", "S")) d.y -= 1;
    // Right with Up gives (1, 1), scaled to about (0.71, 0.71), so diagonals are no faster. Left
    // with Right cancels to zero, which must not be normalised and which ControlKeys takes as all
    // keys let go.
    return glm::length(d) > 0 ? glm::normalize(d) : d;
}

void PlayerController::ControlKeys() {
    const engine::Input& input = engine::GetInput();
    const engine::Vec2 d = KeyDirection(input);
    if (glm::length(d) > 0) {
        // Held keys steer as a finger dragged that way would.
        if (!mKeySteering) {
            mKeySteering = true;
            mCurState = EPlayerState::Moving;
            if (INeedClerk* station = mCurWorkFacility.Get()) {
                station->ExitWorkLocation();
                mCurWorkFacility = nullptr;
            }
        }
        mOffsetPos = engine::Vec3(d.x, d.y, 0);
        mCharacter->Move(engine::Vec3(d.x, 0, d.y));
    } else if (mKeySteering) {
        // All let go: the finger lifts.
        mKeySteering = false;
        mCurState = EPlayerState::None;
        mCharacter->MoveStop();
        DetectWorkingPos();
    } else if (input.KeyPressed(kWorkKey) && !mCurWorkFacility) {
        DetectWorkingPos();
    }
}

void PlayerController::ControlMove() {
    const engine::Input& input = engine::GetInput();
    // The release frame has to count as pointer activity too, or the PointerUp branch below would
    // never stop the avatar.
    if (!input.PointerDown() && !input.PointerHeld() && !input.PointerUp()) {
        ControlKeys();
        return;
    }
    if (input.PointerDown()) {
        const engine::Vec2 p = input.PointerPosition();
        mTouchStartPos = engine::Vec3(p.x, p.y, 0);
        mCurState = EPlayerState::Moving;
        if (INeedClerk* station = mCurWorkFacility.Get()) {
            station->ExitWorkLocation();
            mCurWorkFacility = nullptr;
        }
    } else if (input.PointerHeld()) {
        const engine::Vec2 p = input.PointerPosition();
        // Only the direction counts: a drag of (3, 4) pixels has length 5 and becomes (0.6, 0.8),
        // the same as one of (30, 40).
        engine::Vec3 d = engine::Vec3(p.x, p.y, 0) - mTouchStartPos;
        // Within the dead zone nothing changes: the body keeps its last velocity.
        if (glm::length(d) > kDeadZone) {
            d = glm::normalize(d);
            mOffsetPos = d;
            mCharacter->Move(engine::Vec3(d.x, 0, d.y));
        }
    } else if (input.PointerUp()) {
        mCurState = EPlayerState::None;
        mCharacter->MoveStop();
        DetectWorkingPos();
    }
}

void PlayerController::DetectWorkingPos() {
    const engine::CapsuleCollider* capsule = mCharacter->GetCapsuleCollider();
    const engine::Vec3 pos = GetNode()->Position();
    const auto hits =
        engine::Physics().OverlapCapsule(pos, pos + engine::Vec3(0, 1, 0) * capsule->height, capsule->radius,
                                         engine::layers::Mask({"WorkLocation"}));
    if (hits.empty()) return;
    // Only the first circle hit is considered, even when the capsule overlaps several.
    INeedClerk* station = hits.front()->GetNode()->GetComponentInParent<INeedClerk>();
    if (!station) return;
    // Only a station that takes the avatar is its to leave: one already held (a clerk slapped
    // awake, say) keeps its worker, and the next touch must not release it.
    if (station->HasClerk()) return;
    station->EnterWorkLocation(GetNode());
    // Asked again after entering: the station is remembered, and later released by the next touch
    // or steering key, only if it now reports a clerk.
    if (station->HasClerk()) mCurWorkFacility = station;
}

void PlayerController::OnTriggerEnter(engine::Collider* rOther) {
    if (OnLayer(rOther, "MoneyLocker")) rOther->GetNode()->GetComponent<MoneyLocker>()->HandInMoney();
    if (OnLayer(rOther, "HR")) {
        // Set before the panel opens, since the hire panel reads it. It is not cleared on exit.
        curHrRoom = rOther->GetNode()->GetComponentInParent<HRRoom>();
        if (MG_Controller* ui = UIManager::Instance()) ui->OpenView(UIPanel::HirePanel);
    }
}

void PlayerController::OnTriggerStay(engine::Collider* rOther) {
    if (OnLayer(rOther, "BuyLocation") && mCurState == EPlayerState::None) {
        // Leaving None makes StartRecharge run once per stop, although this callback repeats while
        // the avatar stays on the pad. Walking onto a pad does nothing until the finger or keys
        // are released.
        mCurState = EPlayerState::Buying;
        rOther->GetNode()->GetComponent<BuyLocation>()->StartRecharge();
    }
}

void PlayerController::OnTriggerExit(engine::Collider* rOther) {
    if (OnLayer(rOther, "BuyLocation"))
        if (auto* pad = rOther->GetNode()->GetComponent<BuyLocation>()) pad->StopRecharge();
    if (OnLayer(rOther, "HR"))
        if (MG_Controller* ui = UIManager::Instance()) ui->CloseView(UIPanel::HirePanel);
}

ENGINE_COMPONENT(PlayerController);
