#include "game/core/away_earnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/core/game_data.h"
#include "game/core/wall_clock.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/facilities/team_facility.h"
#include "game/guests/hotel_pace.h"
#include "game/player/money_locker.h"
#include "game/staff/clerk.h"

namespace {

AwayEarnings::Report& TheReport() {
    static AwayEarnings::Report report;
    return report;
}

/// Pieces a second a station earns with the clerk rClerk at work: three pieces a guest, one
/// guest every service (quicker with a faster clerk) and the next guest's step up.
float ClerkPace(const Clerk& rClerk, float rServiceSeconds) {
    return static_cast<float>(BaseFacility::kPiecesPerGuest) /
           (rServiceSeconds / rClerk.WorkSpeed() + AwayEarnings::kNextGuestSeconds);
}

/// Pieces a second a room's spots take: three a visit.
float SpotPace(const SpotFacility& rRoom) {
    float visits = 0;
    for (const auto& spot : rRoom.mAllPlayLocations)
        if (spot && spot->GetNode()->ActiveInHierarchy()) visits += 1.0f / (spot->WorkInterval + HotelPace::kWalkSeconds);
    return static_cast<float>(BaseFacility::kPiecesPerGuest) * visits;
}

const Clerk* ClerkOn(engine::Node* rWorker) {
    return rWorker ? rWorker->GetComponent<Clerk>() : nullptr;
}

/// Room left in rPile, in pieces (a full pile holds one more than its bound).
int RoomIn(const MoneyLocker& rPile) {
    return std::max(0, rPile.MaxAmount() + 1 - rPile.HeldPieces());
}

struct Earner {
    MoneyLocker* pile;
    AwayEarnings::StationPay pay;
};

/// Every station a clerk staffs, with its pile: a desk earns at its clerk's pace, a room at
/// its counters' clerks' pace, as far as its spots take the guests.
std::vector<Earner> StaffedStations(engine::World& rWorld) {
    std::vector<Earner> earners;
    for (CheckFacility* desk : rWorld.FindAll<CheckFacility>()) {
        const Clerk* clerk = ClerkOn(desk->Worker());
        MoneyLocker* pile = desk->moneyLocker.Get();
        if (!clerk || !pile || !desk->IsEnabled() || !pile->IsRestored()) continue;
        earners.push_back({pile, {ClerkPace(*clerk, CheckFacility::kIntervalTime), RoomIn(*pile)}});
    }
    for (SpotFacility* room : rWorld.FindAll<SpotFacility>()) {
        MoneyLocker* pile = room->moneyLocker.Get();
        if (!pile || !pile->IsRestored()) continue;
        float pace = 0;
        for (CheckTeam* counter : room->GetComponentsInChildren<CheckTeam>())
            if (const Clerk* clerk = ClerkOn(counter->Worker()); clerk && counter->IsEnabled())
                pace += ClerkPace(*clerk, CheckTeam::kIntervalTime);
        if (pace <= 0) continue;
        earners.push_back({pile, {std::min(pace, SpotPace(*room)), RoomIn(*pile)}});
    }
    return earners;
}

}  // namespace

std::vector<int> AwayEarnings::PiecesEarned(long long rAwaySeconds, const std::vector<StationPay>& rStations) {
    std::vector<int> pieces(rStations.size(), 0);
    if (rAwaySeconds <= kMinAwaySeconds) return pieces;
    const double counted = static_cast<double>(std::min(rAwaySeconds, kMaxCountedSeconds));
    for (size_t i = 0; i < rStations.size(); ++i) {
        const double earned = std::floor(std::max(0.0f, rStations[i].piecesPerSecond) * counted);
        pieces[i] = static_cast<int>(std::min<double>(earned, std::max(0, rStations[i].room)));
    }
    return pieces;
}

void AwayEarnings::StampLastPlayed() {
    engine::Runtime& rt = engine::Runtime::Get();
    const std::optional<long long> now = WallClock::NowUtc();
    if (!now || !rt.HasStore()) return;
    // The save keeps 32-bit values: a clock past them is kept at the last one.
    const int stamp = static_cast<int>(std::clamp<long long>(*now, 0, std::numeric_limits<int>::max()));
    engine::Store& store = rt.GetStore();
    // A clock set back keeps the later time: setting it forward again earns nothing either.
    if (store.HasKey(kLastPlayedKey) && store.GetInt(kLastPlayedKey) >= stamp) return;
    store.SetInt(kLastPlayedKey, stamp);
}

AwayEarnings::Report AwayEarnings::ComeBack() {
    Report report;
    engine::Runtime& rt = engine::Runtime::Get();
    const std::optional<long long> now = WallClock::NowUtc();
    if (now && rt.HasStore() && rt.GetStore().HasKey(kLastPlayedKey)) {
        const long long gap = *now - static_cast<long long>(rt.GetStore().GetInt(kLastPlayedKey));
        report.seconds = std::max(0LL, gap);
        std::vector<Earner> earners = StaffedStations(rt.GetWorld());
        std::vector<StationPay> pays;
        for (const Earner& e : earners) pays.push_back(e.pay);
        const std::vector<int> pieces = PiecesEarned(gap, pays);
        for (size_t i = 0; i < earners.size(); ++i) {
            if (pieces[i] <= 0) continue;
            earners[i].pile->AddPiecesToLay(pieces[i]);
            report.pieces += pieces[i];
        }
        report.earned = static_cast<long long>(report.pieces) * GameData::PerMoneyValue();
        if (gap < 0)
            engine::log::Info("The clock is {} s behind the last play: nothing earned meanwhile", -gap);
        else if (gap > kMinAwaySeconds)
            engine::log::Info("Away for {} s: the staff earned {} ({} pieces)", gap, report.earned, report.pieces);
    }
    StampLastPlayed();
    TheReport() = report;
    return report;
}

const AwayEarnings::Report& AwayEarnings::LastReport() {
    return TheReport();
}

void AwayEarnings::Forget() {
    TheReport() = Report{};
}

void AwayEarnings::Collect() {
    for (MoneyLocker* pile : engine::Runtime::Get().GetWorld().FindAll<MoneyLocker>()) pile->LayPiecesToLay();
}
