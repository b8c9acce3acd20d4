#pragma once
/// Holdings: the money the player holds outside the bank, kept in the save so that a quit, a
/// crash or a level's restart loses none of it:
///   - the carried stack, "CarriedPieces" (pieces);
///   - each cash pile's pieces, "CashPile" + the pile's node path from its scene root
///     ("CashPile/Lobby/Desk0/CashPile").
/// Pieces on their way count where they are going: a collected pile's pieces flying to the
/// avatar count as carried, guests' payments flying into a pile count in that pile (as far as
/// the pile has room for them).
///
/// The piles are the hotel's: their keys are part of the level's building state and go with
/// it when the next level starts. The carried stack is the player's and goes on with them.
///
/// HoldingsKeeper writes what changed every kSaveEvery seconds of play; Holdings::Save()
/// writes at once (a clean exit, a restart). A write happens only for a value that differs
/// from the saved one, so the store's file is not touched while nothing moves.
#include <string>
#include <string_view>

class MoneyLocker;

namespace Holdings {

inline constexpr const char* kCarriedKey = "CarriedPieces";
inline constexpr std::string_view kPilePrefix = "CashPile/";
/// No saved holding is read as more pieces than this (a damaged save): a whole level's
/// takings are some ten thousand pieces.
inline constexpr int kMaxPieces = 1000000;

/// "CashPile/Lobby/Desk0/CashPile" for the pile on that node.
std::string PileKey(const MoneyLocker& rPile);
/// The carried pieces saved, 0 when none are, within 0..kMaxPieces.
int SavedCarried();
/// The pieces saved for rPile, or -1 when nothing is saved for it.
int SavedPile(const MoneyLocker& rPile);
/// Writes the carried stack and every restored pile of the scene whose saved value differs.
void Save();

}  // namespace Holdings

/// Writes the holdings every kSaveEvery seconds of play and the time of play
/// (game/core/away_earnings.h) every kStampEvery (a member of the level's manager, stepped
/// with its fixed step).
class HoldingsKeeper {
public:
    static constexpr float kSaveEvery = 2.0f;
    static constexpr float kStampEvery = 30.0f;
    void Step(float rDeltaTime);

private:
    float mSinceSave = 0;
    float mSinceStamp = 0;
};
