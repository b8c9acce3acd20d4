#include "engine/app/runtime.h"

#include <cassert>

#include "engine/app/scene_manager.h"
#include "engine/content/resources.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/event_system.h"

namespace engine {

Runtime* Runtime::sCurrent = nullptr;

Runtime::Runtime(std::string rAssetsDir)
    : mPrevious(sCurrent),
      mAssetsDir(std::move(rAssetsDir)),
      mTweens(std::make_unique<TweenManager>()),
      mResources(std::make_unique<Resources>(mAssetsDir + "/resources")),
      mScenes(std::make_unique<SceneManager>(mAssetsDir)),
      mEventSystem(std::make_unique<EventSystem>()),
      mPhysics(std::make_unique<PhysicsWorld>()),
      mWorld(std::make_unique<World>()) {
    sCurrent = this;
}

Runtime::~Runtime() {
    // The scene goes first, while tweens, store and services can still be reached. Its bodies
    // go just before it, silently: no trigger exit reaches a scene that is being torn down.
    mPhysics->Clear();
    mWorld.reset();
    mPhysics.reset();
    mTweens->KillAll();
    sCurrent = mPrevious;
}

Runtime& Runtime::Get() {
    assert(sCurrent && "No engine::Runtime is current: create one (tests: a fixture) before using the game");
    return *sCurrent;
}

bool Runtime::Exists() { return sCurrent != nullptr; }

Store& Runtime::GetStore() {
    assert(mStore && "Runtime has no store: call SetStore before the game reads saved progress");
    return *mStore;
}

void Runtime::SetNavigation(std::unique_ptr<Navigation> rNavigation) { mNavigation = std::move(rNavigation); }

}  // namespace engine
