#pragma once
/// The guide's choice of what the player should do next, as a pure function of what the player
/// sees (the autoplayer asks it too), and the gathering of that situation from the scene:
///   1. the cheapest open purchase pad the carried money pays in full;
///   2. else, when there is cash lying in a pile, the pile with the most money;
///   3. else the work circle of an open station nobody staffs;
///   4. else, with money carried, the cheapest open pad (paid in part, it keeps what it got);
///   5. else nothing (the player is busy where it should be).
/// While no station is open yet, only pads that open a station count: the hotel earns
/// nothing before its first desk, so money spent elsewhere first could leave it stuck.
/// Money is in money value (a piece is GameData::PerMoneyValue()).
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world.h"

enum class GuideTargetKind { None = 0, CashPile = 1, Pad = 2, WorkCircle = 3 };

struct GuideSituation {
    struct Pile {
        engine::Vec3 position;
        int money = 0;
    };
    struct Pad {
        engine::Vec3 position;
        int remaining = 0;
        /// Buying it opens a station that earns (a desk).
        bool opensStation = false;
    };
    int carried = 0;
    std::vector<Pile> piles;
    /// Open pads: shown, not yet bought.
    std::vector<Pad> pads;
    /// Work circles of open stations that nobody staffs.
    std::vector<engine::Vec3> freeWorkCircles;
    /// Some station is open already.
    bool anyStationOpen = true;
};

struct GuideTarget {
    GuideTargetKind kind = GuideTargetKind::None;
    /// Index into the situation's list of that kind; -1 for None.
    int index = -1;
    engine::Vec3 position{0, 0, 0};
};

/// What to do next (see the rules above); ties go to the first in the list.
GuideTarget ChooseGuideTarget(const GuideSituation& rSituation);

/// The situation in the scene now: the avatar's carried money, the cash piles, the open pads
/// and the free work circles of the stations the level lists.
GuideSituation GatherGuideSituation(const engine::World& rWorld);
