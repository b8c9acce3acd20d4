#pragma once
/// RunStats: a run as data (--stats FILE). Every kInterval seconds of game time one CSV row
/// of the game's figures:
///   time          game seconds
///   level         the level played (from 1)
///   carried       money carried (value)
///   banked        the player's banked money
///   earnings      total earnings of the level
///   purchases     purchase teams bought so far in this level
///   guests        guests in the hotel now
///   queued        guests waiting in the seven queues together
///   content       guests who have left content since the hotel was loaded
///   angry         guests who have left angry since the hotel was loaded
///   working       clerks at work
///   lazing        clerks lazing
///   purchase      the purchases made since the last row, by name, ';' between them
///   hotel         the hotel of the level ("spa", "beach", "lodge")
/// The first row is written at time 0. When the level moves on with purchases not yet written,
/// one more row of the old level is written then, so a level's purchases are all in its rows. Purchases are also kept with their game times, so a
/// run's end can be judged (PurchaseTimes()).
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class World;
}

class RunStats {
public:
    static constexpr double kInterval = 10.0;
    /// A row is due this close to its time (less than the shortest frame).
    static constexpr double kSlack = 1e-3;
    static constexpr const char* kHeader =
        "time,level,carried,banked,earnings,purchases,guests,queued,content,angry,working,lazing,purchase,hotel";

    /// Writes to rPath; false (and nothing written) when it cannot be opened.
    bool Open(const std::string& rPath);
    /// Without a file: only keeps the purchase times (tests).
    RunStats() = default;

    /// Looks at the game at rTime (call once a frame, after it): notes new purchases and
    /// writes a row when one is due.
    void Sample(engine::World& rWorld, double rTime);
    /// Writes the last row (the state at rTime) unless one was just written.
    void Finish(engine::World& rWorld, double rTime);

    struct Purchase {
        double time;
        int level;  // from 1
        std::string name;
    };
    const std::vector<Purchase>& Purchases() const { return mPurchases; }
    bool Good() const { return !mOpened || static_cast<bool>(mOut); }

private:
    void NotePurchases(engine::World& rWorld, double rTime);
    void WriteRow(engine::World& rWorld, double rTime);

    std::ofstream mOut;
    bool mOpened = false;
    double mNextRow = 0;
    double mLastRow = -1;
    int mLevel = -1;
    std::string_view mHotel = "";  // the hotel of mLevel
    std::set<std::string, std::less<>> mBought;  // in the current level
    std::vector<std::string> mSinceLastRow;  // bought since the last row
    std::vector<Purchase> mPurchases;
    bool mFirstLook = true;  // teams bought before the run began are not its purchases
    // What NotePurchases last looked at: the teams' shape and stages, and the level.
    struct Look {
        const engine::World* world = nullptr;
        unsigned long long tree = 0, stage = 0;
        int level = -1;
        bool operator==(const Look&) const = default;
    };
    Look mLastLook;
};
