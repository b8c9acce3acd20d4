#pragma once
/// PlayerController: the player's avatar, steered by dragging anywhere on the screen. The
/// drag's direction from the touch-down point is the walking direction (screen right is
/// world +x, screen up world +z). Lifting the finger stops the avatar; lifted over a work
/// circle that nobody holds it staffs that station until the next touch; standing still on a
/// purchase pad it pays into it. Touching a cash pile collects it. Walking into a staff room's
/// hire trigger opens the hire panel for that room; walking out closes it. It owns the
/// carried money stack.
///
/// The keyboard plays the same: the arrow keys or WASD, held, steer as a drag that way would
/// (letting all go is lifting the finger) and Space on a work circle works its station.
///
/// Trigger layers: "MoneyLocker" (cash piles), "HR" (staff rooms' hire triggers),
/// "BuyLocation" (pads), "WorkLocation" (work circles, tested on release). The avatar itself
/// is on "Player".
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "game/core/singleton_mono.h"
#include "game/facilities/base_facility.h"

class Backpack;
class Character;
class HRRoom;
class Money;

/// None: not touching; Moving: touching; Buying: standing still on a pad; Working: unused.
enum class EPlayerState { None = 0, Moving = 1, Buying = 2, Working = 3 };

ENGINE_ENUM_NAMES(EPlayerState, {EPlayerState::None, "None"}, {EPlayerState::Moving, "Moving"},
                  {EPlayerState::Buying, "Buying"}, {EPlayerState::Working, "Working"});

class PlayerController : public Singleton_Mono<PlayerController> {
public:
    /// A drag shorter than this (pixels) from the touch-down point does not steer.
    static constexpr float kDeadZone = 1.0f;
    /// Pieces the development command adds.
    static constexpr int kGiftPieces = 100;
    /// The development key for the "加钱" command (dev mode only).
    static constexpr const char* kGiveMoneyKey = "M";
    /// Works the station whose circle the avatar stands on.
    static constexpr const char* kWorkKey = "Space";
    /// The way the held steering keys point (screen right +x, up +y), unit length or zero.
    static engine::Vec2 KeyDirection(const engine::Input& rInput);

    Backpack* GetBackpack() const;
    /// Pieces carried.
    int BackMoneyAmount() const;
    /// A collected piece reaches the avatar: onto the stack, and into total earnings.
    void AddMoneyToBack(Money* rMoney);
    /// Takes the top piece off the stack.
    Money* PayMoney();
    /// "加钱": adds 100 pieces from the money pool.
    void GiveMeMoney();
    /// A collected piece has set off toward the avatar (it lands through AddMoneyToBack).
    void PieceOnTheWay() { ++mPiecesOnTheWay; }
    /// A piece on its way has landed.
    void PieceArrived() { mPiecesOnTheWay = mPiecesOnTheWay > 0 ? mPiecesOnTheWay - 1 : 0; }
    /// Pieces carried and pieces on their way to the stack: what the save keeps as carried.
    int HeldPieces() const;

    /// The staff room whose hire trigger the avatar entered last (read by the hire panel).
    engine::Handle<HRRoom> curHrRoom;

    EPlayerState CurState() const { return mCurState; }
    /// The station the avatar staffs now, or null.
    INeedClerk* CurWorkFacility() const { return mCurWorkFacility.Get(); }

    /// Takes its stack and puts the carried pieces saved on it (game/player/holdings.h).
    void Start() override;
    /// The carried stack is saved as the avatar leaves (a restart, the next level, the end).
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* rOther) override;
    void OnTriggerStay(engine::Collider* rOther) override;
    void OnTriggerExit(engine::Collider* rOther) override;

    static void DeclareFields(engine::FieldList<PlayerController>& f) {
        f.Inherit<Singleton_Mono<PlayerController>>();
    }

private:
    void ControlMove();
    void ControlKeys();
    void DetectWorkingPos();

    engine::Vec3 mTouchStartPos{0, 0, 0};
    engine::Vec3 mOffsetPos{0, 0, 0};
    engine::Handle<Character> mCharacter;
    engine::Handle<Backpack> mBackpack;
    EPlayerState mCurState = EPlayerState::None;
    engine::Handle<INeedClerk> mCurWorkFacility;
    bool mKeySteering = false;
    int mPiecesOnTheWay = 0;
};
