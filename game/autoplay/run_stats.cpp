#include "game/autoplay/run_stats.h"

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "game/core/game_data.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/hotel_stats.h"
#include "game/player/buy_location.h"
#include "game/player/buy_team.h"
#include "game/player/player_controller.h"
#include "game/staff/clerk.h"

namespace {

// A view into the pad's key or the node's name: it is looked at every step and copied only
// the first time it is seen bought.
std::string_view TeamName(const BuyTeam* rTeam) {
    if (const BuyLocation* pad = rTeam->buyLocation.Get()) {
        const std::string_view key = pad->DataMoneyName();
        const std::string_view suffix = BuyLocation::kMoneySuffix;
        if (key.size() > suffix.size() && key.ends_with(suffix)) return key.substr(0, key.size() - suffix.size());
    }
    return rTeam->GetNode()->Name();
}

}  // namespace

bool RunStats::Open(const std::string& rPath) {
    mOut.open(rPath, std::ios::out | std::ios::trunc);
    if (!mOut) return false;
    mOpened = true;
    mOut << kHeader << "\n";
    return static_cast<bool>(mOut);
}

void RunStats::NotePurchases(engine::World& rWorld, double rTime) {
    const int level = GameData::CurGameLevel() + 1;
    if (level != mLevel) {
        mLevel = level;
        mHotel = GameData::HotelName(GameData::CurHotel());
        mBought.clear();
    }
    // Every team bought now was noted at the last look unless since then a team came or went,
    // was bought or sold, or its pad was given another key.
    const Look look{&rWorld, engine::World::TreeVersion(), BuyTeam::StageVersion(), level};
    if (!mFirstLook && look == mLastLook) return;
    mLastLook = look;
    for (BuyTeam* team : rWorld.FindAll<BuyTeam>(true)) {
        if (!team->IsBought()) continue;
        const std::string_view name = TeamName(team);
        if (mBought.contains(name)) continue;
        mBought.emplace(name);
        if (mFirstLook) continue;
        mPurchases.push_back({rTime, level, std::string(name)});
        mSinceLastRow.emplace_back(name);
    }
    mFirstLook = false;
}

void RunStats::WriteRow(engine::World& rWorld, double rTime) {
    mLastRow = rTime;
    if (!mOpened) {
        mSinceLastRow.clear();
        return;
    }
    int carried = 0;
    if (PlayerController* pc = PlayerController::Instance(); pc && pc->GetBackpack())
        carried = pc->BackMoneyAmount() * GameData::PerMoneyValue();
    int guests = 0, queued = 0, content = 0, angry = 0;
    if (GuestManager* manager = GuestManager::Instance()) {
        for (const auto& g : manager->AllGuests())
            if (g && g->GetNode()->ActiveInHierarchy()) ++guests;
        queued = manager->WaitingGuestCount();
    }
    content = HotelStats::Get().leftContent;
    angry = HotelStats::Get().leftAngry;
    int working = 0, lazing = 0;
    for (Clerk* clerk : rWorld.FindAll<Clerk>()) ++(clerk->curWorkState == EWorkState::Laze ? lazing : working);
    std::string bought;
    for (const std::string& name : mSinceLastRow) bought += (bought.empty() ? "" : ";") + name;
    mSinceLastRow.clear();
    mOut << fmt::format("{:.2f},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", rTime, mLevel, carried, GameData::PlayerMoney(),
                        GameData::PlayerTotalEarnMoney(), mBought.size(), guests, queued, content, angry, working,
                        lazing, bought, mHotel);
}

void RunStats::Sample(engine::World& rWorld, double rTime) {
    // The level moves on a few seconds after its last purchase: that purchase goes out in a
    // row of its own level, written as the next level begins.
    if (GameData::CurGameLevel() + 1 != mLevel && !mSinceLastRow.empty()) WriteRow(rWorld, rTime);
    NotePurchases(rWorld, rTime);
    // Frames add up their float lengths a hair short of the round times.
    if (rTime + kSlack < mNextRow) return;
    WriteRow(rWorld, rTime);
    while (mNextRow <= rTime + kSlack) mNextRow += kInterval;
}

void RunStats::Finish(engine::World& rWorld, double rTime) {
    NotePurchases(rWorld, rTime);
    if (rTime - mLastRow > 1e-6) WriteRow(rWorld, rTime);
    if (mOpened) mOut.flush();
}
