#pragma once
/// Bot: the autoplayer (--bot). Each frame, before the frame runs, it looks at the scene
/// (BotView), chooses what to do (ChooseNext) and moves the pointer the way a finger would:
/// down, move and up in screen pixels, into the same input every other source feeds. Walks
/// are planned on the walkable mesh (BotWalk) and steered as a drag away from a touch-down
/// point on the open screen; buttons are tapped at their centre (down, then up a frame later).
/// Each new decision is one log line ("bot: pay pad CoffeeArea_0_1 (120)").
///
/// The bot draws no random numbers and reads no saved keys, so a run with the bot is fixed by
/// the seed and the save it starts from; its input can be recorded and replayed exactly.
#include <string>

#include "engine/core/math.h"
#include "game/autoplay/bot_choice.h"
#include "game/autoplay/bot_walk.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

class Bot {
public:
    /// Seconds between two looks at the whole scene while nothing else calls for one.
    static constexpr double kDecisionInterval = 0.25;
    /// Seconds the bot waits after a tap for the screen to answer.
    static constexpr double kTapSettle = 0.35;
    /// Length of the drag from the touch-down point, pixels of a 1080-wide screen.
    static constexpr float kDragRadius = 120.0f;
    /// Times stuck on the way to one target before it is left alone for a while.
    static constexpr int kStuckGiveUp = 3;
    /// How far the avatar steps away from a work circle that will not take it yet.
    static constexpr float kDetourDistance = 4.0f;
    /// How far the avatar steps out of a lazing clerk's reach to walk into it again.
    static constexpr float kSlapStepOut = 2.0f;

    /// Looks, decides and feeds this frame's pointer into the runtime's input. Call after the
    /// input's BeginFrame and before the frame runs.
    void Frame(engine::Runtime& rRuntime);

    const BotMemory& Memory() const { return mMemory; }
    const BotChoice& Current() const { return mChoice; }
    /// Times a walk found itself stuck.
    int StuckCount() const { return mStuckTotal; }
    /// Levels seen completed.
    int LevelsCompleted() const { return mLevelsCompleted; }

private:
    void Remember(const BotView& rView);
    void LearnFromTap(const BotView& rView);
    void Decide(const BotView& rView);
    void Walk(engine::Runtime& rRuntime, engine::Vec3 rPlayer, double rNow);
    /// Walks a few steps out from rPoint, the way the avatar came, then back to it.
    void StepAwayAndBack(const BotView& rView, engine::Vec3 rPoint, float rDistance);
    void StartTap(engine::Runtime& rRuntime, const BotView& rView);
    engine::Vec2 Anchor(engine::Runtime& rRuntime);

    void Press(engine::Input& rInput, engine::Vec2 rAt);
    void MoveTo(engine::Input& rInput, engine::Vec2 rAt);
    void Release(engine::Input& rInput);

    BotMemory mMemory;
    BotChoice mChoice;
    std::string mTargetName;  // what the current choice is about (pile, pad, circle...)
    engine::Vec3 mTarget{0, 0, 0};
    float mArrive = 0.3f;
    BotWalk mWalk;
    double mNextDecision = 0;

    bool mHeld = false;
    engine::Vec2 mPointer{0, 0};
    engine::Vec2 mAnchor{0, 0};

    // A tap in progress: pressed on this frame count, to be released on the next frame.
    bool mTapping = false;
    engine::Vec2 mTapAt{0, 0};
    double mSettleUntil = -1;
    std::string mTapPanel, mTapButton, mTapCaption;
    bool mTapPending = false;  // a hire-panel tap whose answer is still to be read
    bool mRetouch = false;     // touch and lift in place (to take a work circle)
    int mRetouches = 0;
    int mStuckOnTarget = 0;  // times stuck on the way to the current target        // touches on the current circle that did not take it
    bool mDetour = false;      // walking out of the way before coming back to the target
    engine::Vec3 mWalkFrom{0, 0, 0};  // where the avatar stood when the current goal began

    bool mHirePanelSeen = false;
    bool mCompleteSeen = false;
    int mLevelsCompleted = 0;
    int mStuckTotal = 0;
};
