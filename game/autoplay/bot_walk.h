#pragma once
/// BotWalk: the autoplayer's walk to one point, planned on the walkable mesh and steered the
/// way a finger drags. The planned corners are moved a little away from the obstacle each
/// one turns round (the mesh keeps walkers only a guest's radius from walls; the avatar is
/// wider). While walking it watches its own progress: an avatar that has covered less than
/// kStuckDistance in the last kStuckWindow seconds is pushing into something, and the walk
/// is planned again from where it stands, after a short step back the way it came.
#include <optional>
#include <vector>

#include "engine/core/math.h"

class BotWalk {
public:
    /// Seconds of too little progress that count as being stuck (under a second).
    static constexpr double kStuckWindow = 0.75;
    /// World units the avatar must cover in that window while it walks.
    static constexpr float kStuckDistance = 0.6f;
    /// Seconds the avatar backs off after getting stuck.
    static constexpr double kBackOffTime = 0.3;
    /// How far planned corners are moved away from what they turn round.
    static constexpr float kCornerClearance = 0.25f;
    /// Seconds between two plans of one walk (purchases change the walkable mesh).
    static constexpr double kReplanInterval = 1.0;

    /// Plans a new walk from rFrom to rGoal at game time rNow.
    void Plan(engine::Vec3 rFrom, engine::Vec3 rGoal, double rNow);
    /// The walk's goal.
    engine::Vec3 Goal() const { return mGoal; }
    bool Planned() const { return mPlanned; }
    void Clear() { mPlanned = false; }
    /// Starts the progress watch afresh (the avatar starts walking again after a pause).
    void ResetWatch(engine::Vec3 rPlayer, double rNow) {
        mWatchFrom = rPlayer;
        mWatchSince = rNow;
    }

    /// The world direction (x, z; unit length) to drag towards now, or nothing once the
    /// avatar at rPlayer is within rArrive of the goal. Watches for being stuck.
    std::optional<engine::Vec2> Steer(engine::Vec3 rPlayer, double rNow, float rArrive);

    /// Times the walk found itself stuck and planned again (for the log).
    int StuckCount() const { return mStuckCount; }
    /// True once after each time the walk found itself stuck.
    bool TakeStuckNotice();

    const std::vector<engine::Vec3>& Corners() const { return mCorners; }

    /// Moves the inner corners of rCorners rClearance away from the side each turns round.
    static void ClearCorners(std::vector<engine::Vec3>& rCorners, float rClearance);

private:
    void Replan(engine::Vec3 rFrom, double rNow);

    bool mPlanned = false;
    engine::Vec3 mGoal{0, 0, 0};
    std::vector<engine::Vec3> mCorners;
    size_t mNext = 0;
    // Progress watch: where the avatar was at the start of the current window.
    engine::Vec3 mWatchFrom{0, 0, 0};
    double mWatchSince = 0;
    double mPlannedAt = 0;
    // Backing off after being stuck: until this time, along this direction.
    double mBackOffUntil = -1;
    engine::Vec2 mBackOffDir{0, 0};
    engine::Vec2 mLastDir{0, 0};
    int mStuckCount = 0;
    bool mStuckNotice = false;
};
