#pragma once
/// The autoplayer's choice of what to do next, from what it sees (BotView) and what it
/// remembers (BotMemory). A pure function, so a table of small situations tests it.
///
/// In order, the first that applies:
///   1. a result or start panel is open: tap its button (PLAY; give up the prize and stop the
///      multiplier sweep in the ×8 zone, then take it; collect a prize; retry a lost level)
///   2. a clerk lazes: slap it (the nearest)
///   3. the carried money pays a pad in full: pay the cheapest such pad (while no station is
///      open, the cheapest that opens one: nothing earns before a desk)
///   4. a staff room is open and worth a visit: a bought station has no clerk while hiring is
///      still offered, or the banked money pays an upgrade (at most every kStaffRoomRevisit
///      seconds unless a new station has opened); in the open hire panel: hire, else upgrade
///   5. a pile is nearly full, or the piles and the carried money together pay the cheapest
///      pad: collect the fullest pile
///   6. a bought station has nobody on its work circle: work it (the nearest)
///   7. any pile holds money: collect the fullest
///   8. money is carried: pay it into the cheapest pad, part of the price
///   9. wait where it stands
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
    /// Stations lit (open) at the last visit, to notice new ones.
    int circlesAtLastVisit = 0;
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
/// Seconds between two visits of the staff room when nothing new calls for one.
constexpr double kStaffRoomRevisit = 30.0;
/// The multiplier sweep is stopped while its value lies in this range (the ×8 zone is
/// 0.43 to 0.595; the margins absorb a frame of sweep).
constexpr float kSweepStopMin = 0.45f;
constexpr float kSweepStopMax = 0.575f;

BotChoice ChooseNext(const BotView& rView, const BotMemory& rMemory);
