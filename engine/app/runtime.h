#pragma once
/// Runtime: everything the running game reaches through the engine, in one place: the world
/// (scene), time, input, the random source, tweens, resources, scenes, the store, physics
/// and the services installed by later modules (navigation). One runtime is current at a
/// time; tests make their own.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class EventSystem;
class Store;
class Navigation;
class PhysicsWorld;
class Resources;
class SceneManager;

class Runtime {
public:
    /// Makes this runtime current. rAssetsDir is the folder holding scenes/ and resources/.
    explicit Runtime(std::string rAssetsDir = "");
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime; asserts when there is none.
    static Runtime& Get();
    static bool Exists();

    World& GetWorld() { return *mWorld; }
    Time& GetTime() { return mTime; }
    Input& GetInput() { return mInput; }
    Random& GetRandom() { return mRandom; }
    TweenManager& Tweens() { return *mTweens; }
    Resources& GetResources() { return *mResources; }
    SceneManager& Scenes() { return *mScenes; }
    /// The UI event system (pointer events to UI components, run by the loop before Update).
    EventSystem& GetEventSystem() { return *mEventSystem; }
    const std::string& AssetsDir() const { return mAssetsDir; }

    /// The store all saved progress goes to; not owned. Must be set before the game reads it.
    Store& GetStore();
    void SetStore(Store* rStore) { mStore = rStore; }
    bool HasStore() const { return mStore != nullptr; }

    /// The physics world of the scene, made with the runtime and stepped by the loop.
    PhysicsWorld& GetPhysics() { return *mPhysics; }
    /// Optional service (installed by the navigation module); owned.
    Navigation* GetNavigation() const { return mNavigation.get(); }
    void SetNavigation(std::unique_ptr<Navigation> rNavigation);

    /// Frame rate the window paces to (set by the game).
    int targetFrameRate = 60;
    /// Development keys and overlays (--dev).
    bool devMode = false;

private:
    static Runtime* sCurrent;
    Runtime* mPrevious;
    std::string mAssetsDir;
    Time mTime;
    Input mInput;
    Random mRandom;
    std::unique_ptr<TweenManager> mTweens;
    std::unique_ptr<Resources> mResources;
    std::unique_ptr<SceneManager> mScenes;
    std::unique_ptr<EventSystem> mEventSystem;
    Store* mStore = nullptr;
    std::unique_ptr<Navigation> mNavigation;
    std::unique_ptr<PhysicsWorld> mPhysics;
    std::unique_ptr<World> mWorld;  // last member: the scene dies first, while services still exist
};

// Short accessors for game code.
inline World& GetWorld() { return Runtime::Get().GetWorld(); }
inline const Time& GetTime() { return Runtime::Get().GetTime(); }
inline const Input& GetInput() { return Runtime::Get().GetInput(); }
inline Random& GetRandom() { return Runtime::Get().GetRandom(); }
inline TweenManager& Tweens() { return Runtime::Get().Tweens(); }
/// Destroys a node or component at the end of the frame.
inline void Destroy(Object* rObject) { GetWorld().Destroy(rObject); }

}  // namespace engine
