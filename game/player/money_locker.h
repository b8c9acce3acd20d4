#pragma once
/// MoneyLocker: a cash pile beside a facility. Guests' payments fly in and stack up in a grid
/// of 4 × 2 pieces per layer; when the avatar touches the pile every piece flies onto the
/// carried stack. What a pile holds is kept in the save (game/player/holdings.h): a pile
/// starts with the pieces saved for it, else, while the first step of the game is not done,
/// with oriAmount.
#include <algorithm>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class Money;

class MoneyLocker : public engine::Component {
public:
    /// Pieces laid when the scene starts, while the first step of the game is not done.
    int oriAmount = 0;

    static void DeclareFields(engine::FieldList<MoneyLocker>& f);

    /// Lays the pieces saved for this pile; with none saved, oriAmount pieces (worth more on
    /// higher tiers) unless GameData::IsFinishFistStep().
    void Start() override;
    /// One piece flies from rOriPos (world) into the pile in 0.3 s and is laid in the slot
    /// that is next when it lands; a full pile drops it (back to the pool).
    void GuestHandInMoney(engine::Vec3 rOriPos);
    /// Every piece of the pile flies to the avatar; the pile is empty at once.
    void HandInMoney();

    /// The pieces lying in the pile, in the order laid.
    const std::vector<engine::Handle<Money>>& AllMoneys() const { return mAllMoneys; }
    size_t MoneyCount() const { return mAllMoneys.size(); }
    /// The pieces lying in the pile and those flying into it that it has room for: what the
    /// save keeps for it.
    int HeldPieces() const;
    /// The pile has laid what it starts with (its saved content is its own from now on).
    bool IsRestored() const { return mRestored; }
    /// Lays rPieces more pieces at once, as far as the pile has room.
    void LayPieces(int rPieces);
    /// rPieces the pile has earned but not laid yet (while the player was away: laid when the
    /// welcome-back panel is closed); the save counts them in the pile meanwhile.
    void AddPiecesToLay(int rPieces) { mToLay += std::max(0, rPieces); }
    int PiecesToLay() const { return mToLay; }
    /// Lays the pieces earned meanwhile.
    void LayPiecesToLay();
    /// The pile takes pieces while it holds no more than this (so it holds one more when full).
    int MaxAmount() const { return mMaxAmount; }
    /// Local position of the piece laid when rIndex pieces are already in the pile.
    static engine::Vec3 SlotPosition(int rIndex);

private:
    void CreateMoney();
    engine::Vec3 GetPos() const;

    float mCreateMoneyCountTime = 0;  // kept with the pile's data; nothing counts it
    int mMaxAmount = 32;
    std::vector<engine::Handle<Money>> mAllMoneys;
    int mIncoming = 0;  // payments flying in
    int mToLay = 0;     // earned while the player was away, not laid yet
    bool mRestored = false;
};
