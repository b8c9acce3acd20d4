#include "game/autoplay/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "game/core/game_data.h"
#include "game/core/money_text.h"
#include "game/player/character.h"
#include "game/player/player_controller.h"

namespace {

engine::Vec2 Rounded(engine::Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

/// The price at the end of an upgrade button's caption ("LV.2 200" → 200, "LV.9 1.25K" → at
/// most 1259); 0 without one.
int CaptionCost(const std::string& rCaption) {
    const auto space = rCaption.find_last_of(' ');
    const long long cost = MoneyTextAtMost(std::string_view(rCaption).substr(space == std::string::npos ? 0 : space + 1));
    return static_cast<int>(std::clamp<long long>(cost, 0, GameData::kMaxMoney));
}

/// How close the avatar walks to what it goes for.
float ArriveRadius(EBotGoal rGoal) {
    switch (rGoal) {
        case EBotGoal::PayPad: return 0.3f;
        case EBotGoal::WorkCircle: return 0.2f;
        case EBotGoal::CollectPile: return 0.25f;
        case EBotGoal::SlapClerk: return 0.45f;
        case EBotGoal::VisitStaffRoom: return 0.3f;
        default: return 0.3f;
    }
}

}  // namespace

void Bot::Press(engine::Input& rInput, engine::Vec2 rAt) {
    mPointer = Rounded(rAt);
    rInput.Press(mPointer);
    mHeld = true;
}

void Bot::MoveTo(engine::Input& rInput, engine::Vec2 rAt) {
    const engine::Vec2 p = Rounded(rAt);
    if (p == mPointer) return;
    mPointer = p;
    rInput.Move(mPointer);
}

void Bot::Release(engine::Input& rInput) {
    if (!mHeld) return;
    rInput.Release(mPointer);
    mHeld = false;
}

engine::Vec2 Bot::Anchor(engine::Runtime& rRuntime) {
    const engine::Vec2 screen = rRuntime.GetInput().ScreenSize();
    // Touch down on open ground: on nothing that a press would work (buttons, toggles,
    // sliders), trying a few places in the lower middle of the screen.
    for (engine::Vec2 at : {engine::Vec2(0.5f, 0.42f), engine::Vec2(0.5f, 0.3f), engine::Vec2(0.5f, 0.55f),
                            engine::Vec2(0.3f, 0.42f), engine::Vec2(0.7f, 0.42f)}) {
        const engine::Vec2 p = Rounded(at * screen);
        engine::Graphic* hit = engine::RaycastTop(rRuntime.GetWorld(), p);
        if (!hit) return p;
        engine::Node* n = hit->GetNode();
        if (!n->GetComponentInParent<engine::Button>() && !n->GetComponentInParent<engine::Toggle>() &&
            !n->GetComponentInParent<engine::Slider>())
            return p;
    }
    return Rounded(engine::Vec2(0.5f, 0.42f) * screen);
}

void Bot::Remember(const BotView& rView) {
    for (const char* name : {"BeginPanel", "GameCompletePanel", "HirePanel"})
        if (const SeenPanel* p = rView.Panel(name); p && p->money) mMemory.banked = *p->money;
    if (const SeenPanel* p = rView.Panel("GamingPanel"); p && p->bank) mMemory.banked = *p->bank;

    if (const SeenPanel* hire = rView.Panel("HirePanel")) {
        const int circles = static_cast<int>(rView.circles.size());
        if (!mHirePanelSeen && circles > mMemory.circlesAtLastVisit) mMemory.hireExhausted = false;
        // The room shows no hire button once it has hired all it may.
        if (!hire->Button("HireBtn")) mMemory.hireExhausted = true;
        mHirePanelSeen = true;
        mMemory.lastStaffRoomVisit = rView.time;
        mMemory.circlesAtLastVisit = circles;
        int cheapest = -1;
        for (const char* name : {"StaminaBtn", "SpeedBtn"})
            if (const SeenButton* b = hire->Button(name))
                if (const int cost = CaptionCost(b->caption); cost > 0 && (cheapest < 0 || cost < cheapest))
                    cheapest = cost;
        if (cheapest > 0) mMemory.upgradeCost = cheapest;
    } else {
        mHirePanelSeen = false;
    }

    const bool complete = rView.Panel("GameCompletePanel") != nullptr;
    if (complete && !mCompleteSeen) {
        ++mLevelsCompleted;
        engine::log::Info("bot: level complete after {:.1f} s of play", rView.time);
        // A new level: the stations and the staff room start again.
        mMemory.hireExhausted = false;
        mMemory.circlesAtLastVisit = 0;
        mMemory.lastStaffRoomVisit = -1e9;
    }
    mCompleteSeen = complete;
}

void Bot::LearnFromTap(const BotView& rView) {
    if (mTapPanel != "HirePanel") return;
    const SeenPanel* panel = rView.Panel(mTapPanel);
    if (!panel) return;
    const SeenButton* b = panel->Button(mTapButton);
    const bool changed = b && b->caption != mTapCaption;
    if (mTapButton == "HireBtn") {
        // The level did not rise, or the room stopped offering hires: no more from here.
        if (!changed) mMemory.hireExhausted = true;
    } else if (changed) {
        mMemory.banked -= CaptionCost(mTapCaption);
    } else {
        mMemory.banked = 0;  // it did not pay: the money is less than the price
    }
}

void Bot::Decide(const BotView& rView) {
    BotChoice next = ChooseNext(rView, mMemory);
    std::string target;
    engine::Vec3 point{0, 0, 0};
    switch (next.goal) {
        case EBotGoal::SlapClerk: {
            point = rView.clerks[next.index].position;
            target = rView.clerks[next.index].name;
            break;
        }
        case EBotGoal::PayPad:
            point = rView.pads[next.index].position;
            target = rView.pads[next.index].name;
            break;
        case EBotGoal::VisitStaffRoom:
            point = rView.staffRooms[next.index].position;
            target = rView.staffRooms[next.index].name;
            break;
        case EBotGoal::CollectPile:
            point = rView.piles[next.index].position;
            target = rView.piles[next.index].name;
            break;
        case EBotGoal::WorkCircle:
            point = rView.circles[next.index].position;
            target = rView.circles[next.index].name;
            break;
        default: break;
    }
    const bool same = next.goal == mChoice.goal && next.panel == mChoice.panel && next.button == mChoice.button &&
                      target == mTargetName;
    if (!same) {
        engine::log::Info("bot: {} at {:.1f} s", next.Describe(rView), rView.time);
        mTargetName = target;
        mTarget = point;
        mArrive = ArriveRadius(next.goal);
        mRetouches = 0;
        mStuckOnTarget = 0;
        mDetour = false;
        mWalkFrom = rView.player;
        if (next.index >= 0 && next.goal != EBotGoal::TapButton) mWalk.Plan(rView.player, point, rView.time);
        else mWalk.Clear();
    } else if (next.goal == EBotGoal::SlapClerk && !mHeld && !mDetour &&
               std::hypot(rView.player.x - point.x, rView.player.z - point.z) <= mArrive) {
        // At the clerk and it still lazes: a slap comes only from walking into it, and the
        // avatar was touching it already (it worked that circle when the clerk dozed off).
        StepAwayAndBack(rView, point, kSlapStepOut);
    } else if (next.goal == EBotGoal::WorkCircle && !mHeld && !rView.circles[next.index].byPlayer &&
               std::hypot(rView.player.x - point.x, rView.player.z - point.z) <= mArrive) {
        if (mRetouches++ == 0) {
            // Standing on the circle without working it: touch and lift again where it stands.
            mRetouch = true;
        } else {
            // Still refused: what was just bought around the circle keeps it closed while the
            // avatar stands among it.
            mRetouches = 0;
            StepAwayAndBack(rView, point, kDetourDistance);
        }
    }
    mChoice = next;
    mMemory.slapping = next.goal == EBotGoal::SlapClerk ? target : std::string();
}

void Bot::StepAwayAndBack(const BotView& rView, engine::Vec3 rPoint, float rDistance) {
    // A few steps out, the way the avatar came, then back to rPoint (the walk's detour).
    engine::Vec3 away = mWalkFrom - rPoint;
    const float l = std::hypot(away.x, away.z);
    away = l > 0.5f ? away / l : engine::Vec3(0, 0, -1);
    mDetour = true;
    mWalk.Plan(rView.player, rPoint + away * rDistance, rView.time);
    engine::log::Info("bot: step away from {} and back", mTargetName);
}

void Bot::StartTap(engine::Runtime& rRuntime, const BotView& rView) {
    engine::Input& input = rRuntime.GetInput();
    if (mHeld) {
        // Lift the walking finger first; tap on the next frame.
        Release(input);
        mNextDecision = rView.time;
        return;
    }
    const SeenPanel* panel = rView.Panel(mChoice.panel);
    const SeenButton* b = panel ? panel->Button(mChoice.button) : nullptr;
    if (!b) return;
    mTapPanel = mChoice.panel;
    mTapButton = mChoice.button;
    mTapCaption = b->caption;
    mTapAt = b->rect.Center();
    Press(input, mTapAt);
    mTapping = true;
}

void Bot::Walk(engine::Runtime& rRuntime, engine::Vec3 rPlayer, double rNow) {
    engine::Input& input = rRuntime.GetInput();
    float arrive = mArrive;
    if (PlayerController* pc = PlayerController::Instance())
        if (auto* character = pc->GetComponent<Character>())
            arrive = std::max(arrive, 0.6f * character->moveSpeed * rRuntime.GetTime().frameDeltaTime);
    const auto dir = mWalk.Steer(rPlayer, rNow, arrive);
    if (mWalk.TakeStuckNotice()) {
        ++mStuckTotal;
        if (++mStuckOnTarget >= kStuckGiveUp) {
            // Something the mesh does not know of is in the way: leave this target a while.
            mMemory.unreachable[mTargetName] = rNow + kUnreachableFor;
            engine::log::Info("bot: stuck {} times on the way to {}; leaving it for {:.0f} s", mStuckOnTarget,
                              mTargetName, kUnreachableFor);
            mStuckOnTarget = 0;
            mNextDecision = rNow;
            Release(input);
            return;
        }
        engine::log::Info("bot: stuck at ({:.1f}, {:.1f}) on the way to {}; backing off and planning again", rPlayer.x,
                          rPlayer.z, mTargetName);
    }
    if (!dir && mWalk.Shortfall() > 0 && !mDetour) {
        // The mesh leads only so near: leave this target alone for a while.
        mMemory.unreachable[mTargetName] = rNow + kUnreachableFor;
        engine::log::Info("bot: cannot reach {} (the floor ends {:.1f} short); leaving it for {:.0f} s", mTargetName,
                          mWalk.Shortfall(), kUnreachableFor);
        mNextDecision = rNow;
        Release(input);
        return;
    }
    if (!dir && mDetour) {
        mDetour = false;
        mWalk.Plan(rPlayer, mTarget, rNow);
        return;
    }
    if (!dir) {
        Release(input);
        return;
    }
    if (!mHeld) {
        mAnchor = Anchor(rRuntime);
        Press(input, mAnchor);
        mWalk.ResetWatch(rPlayer, rNow);
        return;
    }
    // Screen right is world +x, screen up world +z.
    const float radius = kDragRadius * input.ScreenSize().x / 1080.0f;
    MoveTo(input, mAnchor + engine::Vec2(dir->x, dir->y) * radius);
}

void Bot::Frame(engine::Runtime& rRuntime) {
    engine::Input& input = rRuntime.GetInput();
    const double now = rRuntime.GetTime().time;
    if (mTapping) {
        input.Release(mTapAt);
        mHeld = false;
        mTapping = false;
        mSettleUntil = now + kTapSettle;
        mTapPending = true;
        mNextDecision = 0;
        return;
    }
    if (now < mSettleUntil) return;
    if (mRetouch) {
        mRetouch = false;
        mTapPanel.clear();
        mTapButton.clear();
        mTapAt = Anchor(rRuntime);
        Press(input, mTapAt);
        mTapping = true;
        return;
    }

    PlayerController* pc = PlayerController::Instance();
    const bool havePlayer = pc && pc->GetNode()->ActiveInHierarchy();
    const engine::Vec3 player = havePlayer ? pc->GetNode()->Position() : engine::Vec3(0, 0, 0);

    if (now >= mNextDecision) {
        const BotView view = SeeScene(rRuntime.GetWorld(), now);
        if (mTapPending) {
            LearnFromTap(view);
            mTapPending = false;
        }
        Remember(view);
        Decide(WithoutUnreachable(view, mMemory));
        // The multiplier sweep is watched every frame: its ×8 zone passes in a few frames.
        mNextDecision = now + (view.Panel("GameCompletePanel") ? 0.0 : kDecisionInterval);
        if (mChoice.goal == EBotGoal::TapButton) {
            StartTap(rRuntime, view);
            return;
        }
    }
    switch (mChoice.goal) {
        case EBotGoal::Wait:
        case EBotGoal::TapButton: Release(input); break;
        default:
            if (havePlayer) Walk(rRuntime, engine::Vec3(player.x, 0, player.z), now);
            else Release(input);
    }
}
