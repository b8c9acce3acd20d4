#include "game/autoplay/invariants.h"

#include <fmt/format.h>

#include <cmath>
#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/facilities/sofa_seat.h"
#include "game/facilities/toilet.h"
#include "game/guests/guest.h"
#include "game/guests/guest_ai_path.h"
#include "game/guests/guest_manager.h"
#include "game/guests/guest_pool.h"
#include "game/player/backpack.h"
#include "game/player/buy_location.h"
#include "game/player/money.h"
#include "game/player/player_controller.h"

namespace {

std::string GuestName(const Guest* rGuest) {
    return rGuest ? fmt::format("{}#{}", rGuest->GetNode()->Name(), fmt::ptr(rGuest)) : "none";
}

}  // namespace

void InvariantChecker::Break(const std::string& rRule, const std::string& rDetail) {
    if (!mReported.insert(rRule).second) return;
    mBroken.push_back(rRule);
    engine::log::Error("Invariant broken: {}: {}", rRule, rDetail);
}

namespace {
template <class T>
std::vector<engine::Handle<T>> Handles(engine::World& rWorld) {
    std::vector<engine::Handle<T>> out;
    for (T* t : rWorld.FindAll<T>(true)) out.emplace_back(t);
    return out;
}
}  // namespace

void InvariantChecker::FindParts(engine::World& rWorld, double rTime) {
    GuestManager* scene = GuestManager::Instance();
    if (mScene.Get() == scene && rTime - mFoundAt < kRescanInterval) return;
    // A new scene's pads show their authored prices until its start-up gives them the
    // level's: their prices count from the next check on.
    mNewScene = mScene.Get() != scene;
    mScene = scene;
    mFoundAt = rTime;
    mSpots = Handles<PlayLocation>(rWorld);
    mDesks = Handles<CheckFacility>(rWorld);
    mCounters = Handles<CheckTeam>(rWorld);
    mToilets = Handles<Toilet>(rWorld);
    mPads = Handles<BuyLocation>(rWorld);
    // The prices seen stay with their pads, wherever a pad comes in the new list.
    std::vector<Price> prices(mPads.size());
    for (size_t i = 0; i < mPads.size(); ++i)
        for (Price& seen : mPadPrices)
            if (seen.pad && seen.pad.Get() == mPads[i].Get()) prices[i] = std::move(seen);
    mPadPrices = std::move(prices);
}

void InvariantChecker::Check(engine::World& rWorld, double rTime) {
    FindParts(rWorld, rTime);
    CheckQueues();
    CheckHolders();
    CheckPools();
    CheckCarried();
    CheckPads();
    CheckWalks(rTime);
}

namespace {

/// A holder listed twice in rClaims (sorted by holder, then place and index), or null.
const InvariantChecker::Claim* Twice(std::vector<InvariantChecker::Claim>& rClaims, const InvariantChecker::Claim** rFirst) {
    std::sort(rClaims.begin(), rClaims.end(), [](const auto& a, const auto& b) {
        const std::less<const void*> before;
        if (a.holder != b.holder) return before(a.holder, b.holder);
        if (a.place != b.place) return before(a.place, b.place);
        return a.index < b.index;
    });
    for (size_t i = 1; i < rClaims.size(); ++i)
        if (rClaims[i].holder == rClaims[i - 1].holder) {
            *rFirst = &rClaims[i - 1];
            return &rClaims[i];
        }
    return nullptr;
}

}  // namespace

void InvariantChecker::CheckQueues() {
    GuestManager* manager = GuestManager::Instance();
    if (!manager) return;
    // Queues that gained nobody since the last check hold no guest twice that they did not
    // hold then (and that was reported then).
    if (mQueuesChecked && *mQueuesChecked == GuestManager::QueuesVersion()) return;
    mQueuesChecked = GuestManager::QueuesVersion();
    mClaims.clear();
    for (int q = 0; q < GuestManager::kQueueCount; ++q)
        for (const auto& g : manager->Queue(static_cast<EGuestQueue>(q)))
            if (g) mClaims.push_back({g.Get(), nullptr, q});
    const Claim* first = nullptr;
    if (const Claim* second = Twice(mClaims, &first))
        Break("one queue", fmt::format("guest {} waits in {} and in {}", GuestName(static_cast<const Guest*>(second->holder)),
                                       GuestManager::QueueName(static_cast<EGuestQueue>(first->index)),
                                       GuestManager::QueueName(static_cast<EGuestQueue>(second->index))));
}

void InvariantChecker::CheckHolders() {
    const Claim* first = nullptr;
    // A busy spot holds one guest, and a guest is busy in one spot at a time.
    mClaims.clear();
    for (PlayLocation* spot : mSpots)
        if (Guest* g = spot && spot->IsWorking ? spot->CurGuest() : nullptr) mClaims.push_back({g, spot, 0});
    if (const Claim* second = Twice(mClaims, &first))
        Break("one holder", fmt::format("guest {} holds the spots {} and {}",
                                        GuestName(static_cast<const Guest*>(second->holder)),
                                        static_cast<const PlayLocation*>(first->place)->GetNode()->Name(),
                                        static_cast<const PlayLocation*>(second->place)->GetNode()->Name()));
    // A seat is claimed by one guest.
    mClaims.clear();
    if (GuestManager* manager = GuestManager::Instance())
        for (const auto& g : manager->AllGuests())
            if (g && g->GetNode()->ActiveInHierarchy())
                if (const SofaSeat* seat = g->ClaimedSeat()) mClaims.push_back({seat, g.Get(), 0});
    if (const Claim* second = Twice(mClaims, &first))
        Break("one holder", fmt::format("seat {} is held by {} and by {}",
                                        static_cast<const SofaSeat*>(second->holder)->GetNode()->Name(),
                                        GuestName(static_cast<const Guest*>(first->place)),
                                        GuestName(static_cast<const Guest*>(second->place))));
    // A line place holds one guest: nobody stands in two places of the lines.
    mClaims.clear();
    auto line = [&](const std::vector<engine::Handle<Guest>>& rLine, const engine::Node* rStation) {
        for (size_t i = 0; i < rLine.size(); ++i)
            if (const Guest* g = rLine[i].Get()) mClaims.push_back({g, rStation, static_cast<int>(i)});
    };
    for (CheckFacility* desk : mDesks)
        if (desk) line(desk->WaitLine(), desk->GetNode());
    for (CheckTeam* counter : mCounters)
        if (counter) line(counter->WaitLine(), counter->GetNode());
    for (Toilet* toilet : mToilets)
        if (toilet) line(toilet->WaitLine(), toilet->GetNode());
    auto place = [](const Claim& c) {
        return fmt::format("{} place {}", static_cast<const engine::Node*>(c.place)->Name(), c.index);
    };
    if (const Claim* second = Twice(mClaims, &first))
        Break("one holder", fmt::format("guest {} holds {} and {}", GuestName(static_cast<const Guest*>(second->holder)),
                                        place(*first), place(*second)));
}

void InvariantChecker::CheckPools() {
    if (GuestManager* manager = GuestManager::Instance())
        if (GuestPool* pool = manager->Pool())
            for (const auto& g : pool->IdleGuests())
                if (g && g->GetNode()->ActiveSelf())
                    Break("idle pools", fmt::format("guest {} is active while in the pool", GuestName(g.Get())));
    if (MoneyPool* pool = MoneyPool::Instance())
        for (const auto& m : pool->IdlePieces())
            if (m && m->GetNode()->ActiveSelf())
                Break("idle pools", fmt::format("money piece {} is active while in the pool", fmt::ptr(m.Get())));
}

void InvariantChecker::CheckCarried() {
    if (PlayerController* pc = PlayerController::Instance())
        if (pc->GetBackpack() && pc->BackMoneyAmount() < 0)
            Break("carried money", fmt::format("the avatar carries {} pieces", pc->BackMoneyAmount()));
}

void InvariantChecker::CheckPads() {
    if (mNewScene) {
        mNewScene = false;
        mPadPrices.assign(mPads.size(), {});
        return;
    }
    for (size_t i = 0; i < mPads.size(); ++i) {
        BuyLocation* pad = mPads[i].Get();
        if (!pad) continue;
        Price& seen = mPadPrices[i];
        // A pad is priced for the level when it gets its key (a zone's pad only once the zone
        // opens): from then on its price may only fall.
        if (seen.pad.Get() != pad || seen.key != pad->DataMoneyName()) {
            seen = {pad, pad->Amount, pad->DataMoneyName()};
            continue;
        }
        if (pad->Amount > seen.price)
            Break("pad price", fmt::format("pad {} went from {} up to {}", pad->DataMoneyName(), seen.price,
                                           pad->Amount));
        seen.price = pad->Amount;
    }
}

void InvariantChecker::CheckWalks(double rTime) {
    GuestManager* manager = GuestManager::Instance();
    if (!manager) return;
    // A guest keeps its place in the manager's list (guests are only ever added), so its walk
    // is kept at that place; a place whose walk is of another guest (another scene's) starts
    // afresh.
    const auto& guests = manager->AllGuests();
    if (mWalks.size() < guests.size()) mWalks.resize(guests.size());
    for (size_t i = 0; i < guests.size(); ++i) {
        Guest* guest = guests[i].Get();
        Walk& walk = mWalks[i];
        if (!guest) {
            walk = {};
            continue;
        }
        GuestAIPath* ai = guest->GetNode()->ActiveInHierarchy() ? guest->GetComponent<GuestAIPath>() : nullptr;
        if (!ai || !ai->Enabled() || !ai->HasDestination()) {
            walk = {};
            continue;
        }
        const engine::Vec3 d = ai->Destination();
        if (walk.guest.Get() != guest || glm::distance(walk.destination, d) > 1e-4f) {
            walk = {guest, d, rTime};
            continue;
        }
        if (!ai->CanMove()) walk.since = rTime;  // held still on purpose: the clock waits
        else if (rTime - walk.since > kLongestWalk)
            Break("walk arrives", fmt::format("guest {} has walked towards ({:.1f}, {:.1f}) for {:.0f} s; it stands "
                                              "at ({:.1f}, {:.1f}), {:.1f} from it, moving at {:.2f}{}",
                                              GuestName(guest), d.x, d.z, rTime - walk.since,
                                              guest->GetNode()->Position().x, guest->GetNode()->Position().z,
                                              ai->RemainingDistance(), glm::length(ai->Velocity()),
                                              ai->InCrowd() ? "" : ", out of the crowd"));
    }
    for (size_t i = guests.size(); i < mWalks.size(); ++i) mWalks[i] = {};
}
