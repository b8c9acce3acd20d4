#include "game/autoplay/bot_walk.h"

#include <cmath>

#include "engine/nav/nav_mesh.h"

namespace {

engine::Vec2 Flat(engine::Vec3 p) {
    return {p.x, p.z};
}

float Length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

engine::Vec2 Unit(engine::Vec2 v) {
    const float l = Length(v);
    return l > 1e-6f ? v / l : engine::Vec2(0, 0);
}

}  // namespace

void BotWalk::ClearCorners(std::vector<engine::Vec3>& rCorners, float rClearance) {
    if (rCorners.size() < 3) return;
    std::vector<engine::Vec3> moved = rCorners;
    for (size_t i = 1; i + 1 < rCorners.size(); ++i) {
        const engine::Vec2 in = Unit(Flat(rCorners[i]) - Flat(rCorners[i - 1]));
        const engine::Vec2 out = Unit(Flat(rCorners[i + 1]) - Flat(rCorners[i]));
        // The obstacle a corner turns round lies on the inside of the turn, along out − in.
        const engine::Vec2 inside = Unit(out - in);
        moved[i].x -= inside.x * rClearance;
        moved[i].z -= inside.y * rClearance;
    }
    rCorners = std::move(moved);
}

void BotWalk::Plan(engine::Vec3 rFrom, engine::Vec3 rGoal, double rNow) {
    mGoal = rGoal;
    mPlanned = true;
    mBackOffUntil = -1;
    Replan(rFrom, rNow);
    ResetWatch(rFrom, rNow);
}

void BotWalk::Replan(engine::Vec3 rFrom, double rNow) {
    mCorners.clear();
    if (engine::NavMeshService* nav = engine::NavMeshService::Current(); nav && nav->HasMesh())
        mCorners = nav->FindPath(rFrom, mGoal);
    // The last corner is the goal itself: the mesh ends a guest's radius short of walls and
    // furniture, yet pads and circles may lie closer to them than that.
    if (mCorners.empty()) mCorners.push_back(rFrom);
    mCorners.back() = mGoal;
    ClearCorners(mCorners, kCornerClearance);
    mNext = mCorners.size() > 1 ? 1 : 0;
    mPlannedAt = rNow;
}

bool BotWalk::TakeStuckNotice() {
    const bool n = mStuckNotice;
    mStuckNotice = false;
    return n;
}

std::optional<engine::Vec2> BotWalk::Steer(engine::Vec3 rPlayer, double rNow, float rArrive) {
    if (!mPlanned) return std::nullopt;
    const engine::Vec2 here = Flat(rPlayer);
    if (Length(Flat(mGoal) - here) <= rArrive) {
        mWatchFrom = rPlayer;
        mWatchSince = rNow;
        return std::nullopt;
    }
    if (rNow < mBackOffUntil) return mBackOffDir;
    if (mBackOffUntil >= 0) {
        // Backed off: plan the rest of the walk from here.
        mBackOffUntil = -1;
        Replan(rPlayer, rNow);
    }
    // Progress watch.
    if (rNow - mWatchSince >= kStuckWindow) {
        if (Length(Flat(rPlayer) - Flat(mWatchFrom)) < kStuckDistance) {
            ++mStuckCount;
            mStuckNotice = true;
            mBackOffDir = mLastDir.x == 0 && mLastDir.y == 0 ? engine::Vec2(0, -1) : -mLastDir;
            // Back off to one side as well, so the next plan leaves from a new place.
            mBackOffDir = Unit(mBackOffDir + engine::Vec2(-mBackOffDir.y, mBackOffDir.x) * 0.7f);
            mBackOffUntil = rNow + kBackOffTime;
            mWatchFrom = rPlayer;
            mWatchSince = rNow + kBackOffTime;
            return mBackOffDir;
        }
        mWatchFrom = rPlayer;
        mWatchSince = rNow;
    }
    // What was bought meanwhile changes the mesh: plan again now and then.
    if (rNow - mPlannedAt >= kReplanInterval) Replan(rPlayer, rNow);
    // Next corner: passed once within reach, or once the avatar is nearer the one after it.
    while (mNext + 1 < mCorners.size()) {
        const engine::Vec2 c = Flat(mCorners[mNext]);
        if (Length(c - here) > 0.35f) break;
        ++mNext;
    }
    const engine::Vec2 dir = Unit(Flat(mCorners[mNext]) - here);
    if (dir.x == 0 && dir.y == 0) return std::nullopt;
    mLastDir = dir;
    return dir;
}
