#pragma once
/// InvariantChecker: the rules the running game must never break, checked while it runs
/// (--dev, --strict, --bot, and in tests):
///   "one queue"        a guest waits in at most one of the seven queues
///   "one holder"       a guest spot, a sofa seat or a line place is never held by two guests
///   "idle pools"       the guest and money pools never hold an active object
///   "carried money"    the carried money is never negative
///   "pad price"        a pad's remaining price never rises while the level is played
///   "walk arrives"     a guest's walk always ends in its arrival (no order walks for ever)
/// A broken rule writes one error line ("Invariant broken: pad price: ...") the first time it
/// breaks; Broken() then stays true.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {
class World;
}
class BuyLocation;
class CheckFacility;
class CheckTeam;
class Guest;
class GuestManager;
class PlayLocation;
class Toilet;

class InvariantChecker {
public:
    /// Seconds a guest may walk towards one destination before its walk counts as lost.
    static constexpr double kLongestWalk = 120.0;
    /// Seconds between two searches of the scene for its pads, spots and lines (they are
    /// authored with the scene; a new scene is searched at once).
    static constexpr double kRescanInterval = 5.0;

    /// Checks every rule on the scene of rWorld at game time rTime.
    void Check(engine::World& rWorld, double rTime);

    bool Broken() const { return !mBroken.empty(); }

    /// One claim of a holder on a place (a guest on a queue, a spot or a line place; a seat
    /// by a guest): two claims of one holder break a rule.
    struct Claim {
        const void* holder;
        const void* place;
        int index;  // the queue, or the place in a line
    };
    /// The names of the rules broken so far, in the order they first broke.
    const std::vector<std::string>& BrokenRules() const { return mBroken; }

private:
    void Break(const std::string& rRule, const std::string& rDetail);
    void CheckQueues();
    void FindParts(engine::World& rWorld, double rTime);
    void CheckHolders();
    void CheckPools();
    void CheckCarried();
    void CheckPads();
    void CheckWalks(double rTime);

    // The scene's parts, found again with every new scene and every kRescanInterval.
    engine::Handle<GuestManager> mScene;
    double mFoundAt = -1e9;
    bool mNewScene = false;
    std::vector<engine::Handle<PlayLocation>> mSpots;
    std::vector<engine::Handle<CheckFacility>> mDesks;
    std::vector<engine::Handle<CheckTeam>> mCounters;
    std::vector<engine::Handle<Toilet>> mToilets;
    std::vector<engine::Handle<BuyLocation>> mPads;

    std::vector<Claim> mClaims;  // kept between checks: a check makes no allocation

    std::vector<std::string> mBroken;
    std::set<std::string> mReported;
    // Pad prices seen in the current scene (a new level brings new pads and prices), by the
    // pad's place in mPads; an entry counts only while its handle still reads that pad.
    struct Price {
        engine::Handle<BuyLocation> pad;
        int price;
        std::string key;  // the pad's saved key when the price was seen
    };
    std::vector<Price> mPadPrices;
    struct Walk {
        engine::Handle<Guest> guest;
        engine::Vec3 destination;
        double since;
    };
    std::vector<Walk> mWalks;  // by the guest's place in the manager's list
    std::optional<unsigned long long> mQueuesChecked;  // GuestManager::QueuesVersion then
};
