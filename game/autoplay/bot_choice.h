#pragma once
/// The autoplayer's choice of what to do next, from what it sees (BotView) and what it
/// remembers (BotMemory). A pure function, so a table of small situations tests it.
///
/// In order, the first that applies:
///   1. a result or start panel is open: tap its button (collect the earnings of the time
///      away; PLAY; give up the prize and stop the multiplier sweep in the ×8 zone, then take
///      it; collect a prize; retry a lost level)
///   2. bought stations stand empty while clerks hired before are missing and the staff room
///      hires no more (a new level: hired clerks take their stations when the hotel is loaded):
///      tap restart, once per new station, while little money is carried
///   3. a clerk lazes close by: slap it
///   4. the carried money pays a pad in full: pay the cheapest such pad (while no station is
///      open, the cheapest that opens one: nothing earns before a desk)
///   5. a staff room is open and worth a visit: a bought station has no clerk while hiring is
///      still offered, or the banked money pays an upgrade (at most every kStaffRoomRevisit
///      seconds unless a new station has opened); in the open hire panel: hire, else upgrade
///   6. a pile is nearly full, or the piles and the carried money together pay the cheapest
///      pad: collect the fullest pile
///   7. a clerk lazes farther away: slap it (the nearest at a desk, else the nearest at a
///      counter: a lazing clerk's station serves nobody, and a desk holds up every guest)
///   8. a bought station has nobody on its work circle: work it (the nearest)
///   9. a pile holds kPileWorthAWalk pieces or more: collect the fullest
///  10. money is carried: pay it into the cheapest pad, part of the price
///  11. wait where it stands
#include <map>
#include <string>

#include "game/autoplay/bot_view.h"

enum class EBotGoal { Wait, TapButton, SlapClerk, PayPad, VisitStaffRoom, CollectPile, WorkCircle };

/// What the bot remembers of earlier moments (what a player keeps in mind).
struct BotMemory {
    /// Banked money as last shown on a panel, less what the bot has spent since; -1 unknown.
    int banked = -1;
    /// Price of the cheaper upgrade as last shown in the hire panel; -1 unknown.
    int upgradeCost = -1;
    /// The staff room offered no hire at the last visit (reset when a new station opens).
    bool hireExhausted = false;
    /// Game time of the last visit to the staff room (-1e9: never).
    double lastStaffRoomVisit = -1e9;
    /// The clerk (by name) the bot is on its way to slap: it keeps to it while the clerk lazes,
    /// though the way round a counter may lead farther off first.
    std::string slapping;
    /// Stations lit (open) at the last visit, to notice new ones.
    int circlesAtLastVisit = 0;
    /// Targets (pads, piles, circles, rooms by name) the walkable mesh does not lead to,
    /// with the game time until which they are left alone.
    std::map<std::string, double> unreachable;
    bool Reachable(const std::string& rName, double rNow) const {
        auto it = unreachable.find(rName);
        return it == unreachable.end() || rNow >= it->second;
    }
};

struct BotChoice {
    EBotGoal goal = EBotGoal::Wait;
    int index = -1;       // into the view's list of that kind (piles, pads, circles, clerks, rooms)
    std::string panel;    // TapButton: the panel
    std::string button;   // TapButton: the button's node name
    /// One line for the log, without the "bot: " prefix ("pay pad CoffeeArea_0_1 (120)").
    std::string Describe(const BotView& rView) const;
    bool SameAs(const BotChoice& rOther) const {
        return goal == rOther.goal && index == rOther.index && panel == rOther.panel && button == rOther.button;
    }
};

/// A pile at least this full (fraction of its capacity) is collected before it spills.
constexpr float kPileNearlyFull = 0.7f;
/// Pieces a pile must hold before the bot walks over for it when nothing else calls.
constexpr int kPileWorthAWalk = 6;
/// A lazing desk clerk this near (world units) is slapped before anything else; one farther
/// away waits until no pad is paid in full and no pile calls.
constexpr float kSlapNear = 8.0f;
/// Seconds between two visits of the staff room when nothing new calls for one.
constexpr double kStaffRoomRevisit = 30.0;
/// The multiplier sweep is stopped while its value lies in this range (the ×8 zone is
/// 0.43 to 0.595; the margins absorb a frame of sweep).
constexpr float kSweepStopMin = 0.45f;
constexpr float kSweepStopMax = 0.575f;

BotChoice ChooseNext(const BotView& rView, const BotMemory& rMemory);
/// rView without the targets rMemory holds unreachable at the view's time.
BotView WithoutUnreachable(const BotView& rView, const BotMemory& rMemory);
/// Seconds a target the mesh does not lead to is left alone.
constexpr double kUnreachableFor = 30.0;
