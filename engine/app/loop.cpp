#include "engine/app/loop.h"

#include "engine/fx/debug_draw.h"

#include "engine/app/scene_manager.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/sequence/sequence.h"
#include "engine/store/store.h"
#include "engine/ui/event_system.h"

namespace engine {

void Loop::FixedStep() {
    Time& t = mRuntime.GetTime();
    World& w = mRuntime.GetWorld();
    t.inFixedStep = true;
    t.deltaTime = Time::kFixedDeltaTime;
    w.RunFixedUpdate();
    // The walkers' movement is worked out on the crowd's thread while the physics steps;
    // orders given by the trigger callbacks and the fixed systems are the crowd's from the
    // next step, as the walkers' arrivals come after them.
    Navigation* nav = mRuntime.GetNavigation();
    PhysicsWorld& physics = mRuntime.GetPhysics();
    if (nav) nav->BeginStep(Time::kFixedDeltaTime);
    physics.Simulate(Time::kFixedDeltaTime);
    if (nav) nav->AwaitStep();
    physics.DispatchTriggers();
    for (auto& s : mFixedSystems) s(Time::kFixedDeltaTime);
    if (nav) nav->EndStep();
    ++t.fixedStepCount;
    t.inFixedStep = false;
    for (auto& h : mAfterFixedStep) h();
}

void Loop::Frame(float rFrameTime) {
    Time& t = mRuntime.GetTime();
    World& w = mRuntime.GetWorld();
    t.frameDeltaTime = rFrameTime;
    ++t.frameCount;
    ++SequenceClock::frame;  // never reset: a new runtime must not meet an old frame number
    DebugDraw::BeginFrame(t.frameCount, t.time);

    mAccumulator += rFrameTime;
    constexpr double kStep = Time::kFixedDeltaTime;
    while (mAccumulator >= kStep - 1e-9) {
        mAccumulator -= kStep;
        FixedStep();
    }
    t.fixedAlpha = static_cast<float>(mAccumulator / kStep);

    t.deltaTime = rFrameTime;
    mRuntime.GetEventSystem().Process(w, mRuntime.GetInput());
    w.RunUpdate();
    w.RunSequences(rFrameTime);
    mRuntime.Tweens().Update(rFrameTime);
    w.RunLateUpdate();

    w.EndOfFrame();
    mRuntime.Scenes().ApplyPending(w);
    if (mRuntime.HasStore()) mRuntime.GetStore().Maintain();
    t.time += rFrameTime;
}

void Loop::RunFor(double rSeconds, float rFrameTime) {
    const double end = mRuntime.GetTime().time + rSeconds - 1e-9;
    while (mRuntime.GetTime().time < end) Frame(rFrameTime);
}

}  // namespace engine
