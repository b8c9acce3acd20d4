/*
 * Stores the carried stack and the scene's cash piles as clamped integers and reads them back.
 * Piles are keyed by node path, so renaming or reparenting a node loses touch with its saved
 * count. HoldingsKeeper::Step accumulates elapsed time and calls Holdings::Save; without a store,
 * reads return their fallback and Save does nothing.
 */
#include "game/player/holdings.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/scene/node.h"
#include "engine/store/store.h"
#include "game/core/away_earnings.h"
#include "game/player/backpack.h"
#include "game/player/money_locker.h"
#include "game/player/player_controller.h"

namespace {

int Clamped(int rPieces) {
    return std::clamp(rPieces, 0, Holdings::kMaxPieces);
}

// A missing key is written even for 0, so SavedPile can tell an emptied pile (0) from one never
// saved (-1).
void WriteIfChanged(engine::Store& rStore, std::string_view rKey, int rValue) {
    if (!rStore.HasKey(rKey) || rStore.GetInt(rKey) != rValue) rStore.SetInt(rKey, rValue);
}

}  // namespace

std::string Holdings::PileKey(const MoneyLocker& rPile) {
    std::string path;
    for (const engine::Node* n = rPile.GetNode(); n; n = n->Parent()) path = "/" + n->Name() + path;
    return "CashPile" + path;  // the path begins with its own "/"
}

int Holdings::SavedCarried() {
    engine::Runtime& rt = engine::Runtime::Get();
    return rt.HasStore() ? Clamped(rt.GetStore().GetInt(kCarriedKey, 0)) : 0;
}

int Holdings::SavedPile(const MoneyLocker& rPile) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.HasStore()) return -1;
    const std::string key = PileKey(rPile);
    if (!rt.GetStore().HasKey(key)) return -1;
    return Clamped(rt.GetStore().GetInt(key));
}

void Holdings::Save() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.HasStore()) return;
    engine::Store& store = rt.GetStore();
    if (PlayerController* player = PlayerController::Instance(); player && player->GetBackpack())
        WriteIfChanged(store, kCarriedKey, Clamped(player->HeldPieces()));
    // Saving a pile before it is restored could overwrite its saved count.
    for (MoneyLocker* pile : rt.GetWorld().FindAll<MoneyLocker>())
        if (pile->IsRestored()) WriteIfChanged(store, PileKey(*pile), Clamped(pile->HeldPieces()));
}

void HoldingsKeeper::Step(float rDeltaTime) {
    // Stamping precedes the save timer's early return, which would otherwise skip it on most
    // steps.
    mSinceStamp += rDeltaTime;
    if (mSinceStamp >= kStampEvery) {
        mSinceStamp = 0;
        AwayEarnings::StampLastPlayed();
    }
    mSinceSave += rDeltaTime;
    if (mSinceSave < kSaveEvery) return;
    mSinceSave = 0;
    Holdings::Save();
}
