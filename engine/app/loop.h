#pragma once
/// The frame loop. One frame, in this order:
///   1. input       the caller has fed this frame's pointer and keys (platform, script, bot)
///   2. fixed steps every 0.02 s step now due: Start of new components, FixedUpdate,
///                  physics with its trigger callbacks, navigation agents
///   3. Update      (Start of new components first)
///   4. sequences   timed sequences, then tweens, by the frame's time
///   5. LateUpdate
///   6. end         deferred destruction, then a scene load asked for during the frame, then
///                  the store's housekeeping (Store::Maintain)
/// Game time advances by the frame's length at the end of the frame.
#include <functional>
#include <vector>

#include "engine/app/runtime.h"

namespace engine {

class Loop {
public:
    explicit Loop(Runtime& rRuntime) : mRuntime(rRuntime) {}

    /// Runs one frame of rFrameTime seconds.
    void Frame(float rFrameTime);
    /// Runs frames of rFrameTime until rSeconds of game time have passed (headless, tests).
    void RunFor(double rSeconds, float rFrameTime = 1.0f / 120.0f);

    /// Systems stepped after FixedUpdate on every fixed step, in the order added (physics,
    /// then agents). Each gets the step length.
    void AddFixedSystem(std::function<void(float)> rStep) { mFixedSystems.push_back(std::move(rStep)); }
    /// Called at the very end of every fixed step, after physics and agents (the renderer
    /// records the poses it interpolates between). Must not change the scene.
    void AddAfterFixedStep(std::function<void()> rHook) { mAfterFixedStep.push_back(std::move(rHook)); }

private:
    void FixedStep();

    Runtime& mRuntime;
    double mAccumulator = 0;
    std::vector<std::function<void(float)>> mFixedSystems;
    std::vector<std::function<void()>> mAfterFixedStep;
};

}  // namespace engine
