#pragma once
/// Scenes by build index: 0 is scenes/Launch.json, then the hotels: 1 scenes/Hotel.json,
/// 2 scenes/Beach.json, 3 scenes/Lodge.json. A load asked for
/// during a frame happens at its end: every node not kept alive is destroyed, then the new
/// scene is built (all its Awakes before any Start).
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

class SceneManager {
public:
    explicit SceneManager(std::string rScenesDir);

    /// Asks for scene rIndex to replace the current one at the end of this frame.
    void LoadScene(int rIndex);
    /// Loads a scene file at once (start-up and tests); ContentError on a bad file.
    void LoadNow(World& rWorld, int rIndex);
    /// Runs a load asked for during the frame; returns whether one ran.
    bool ApplyPending(World& rWorld);
    int ActiveSceneIndex() const { return mActive; }
    int LoadCount() const { return mLoads; }
    static const std::vector<std::string>& BuildScenes();

private:
    std::string mDir;
    std::optional<int> mPending;
    int mActive = -1;
    int mLoads = 0;
};

}  // namespace engine
