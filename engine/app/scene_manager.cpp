/*
 * Maps build indexes to scene files and swaps the scene a World holds. LoadScene records the
 * wanted index, and the loop's ApplyPending at the end of the frame passes it to LoadNow, which
 * empties the world and builds the new one.
 */
#include "engine/app/scene_manager.h"

#include <cassert>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"

namespace engine {

SceneManager::SceneManager(std::string rAssetsDir) : mDir(std::move(rAssetsDir)) {}

const std::vector<std::string>& SceneManager::BuildScenes() {
    static const std::vector<std::string> scenes{"scenes/Launch.json", "scenes/Hotel.json", "scenes/Beach.json",
                                                 "scenes/Lodge.json"};
    return scenes;
}

void SceneManager::LoadScene(int rIndex) {
    assert(rIndex >= 0 && rIndex < static_cast<int>(BuildScenes().size()) && "LoadScene: no scene with that build index");
    mPending = rIndex;
}

void SceneManager::LoadNow(World& rWorld, int rIndex) {
    rWorld.UnloadScene();
    Runtime::Get().Tweens().KillAll();
    const std::string file = mDir + "/" + BuildScenes().at(rIndex);
    log::Info("Loading scene {} ({})", rIndex, file);
    LoadSceneFile(rWorld, Runtime::Get().GetResources(), file);
    mActive = rIndex;
    ++mLoads;
}

bool SceneManager::ApplyPending(World& rWorld) {
    if (!mPending) return false;
    const int index = *mPending;
    // Cleared before the load, so a request made while the new scene is being built stays for the
    // next ApplyPending.
    mPending.reset();
    LoadNow(rWorld, index);
    return true;
}

}  // namespace engine
