#pragma once
/// Replayed input: one event a line, `T down X Y`, `T move X Y`, `T up X Y`, `T key NAME` (a
/// tap), `T hold NAME` and `T release NAME` (a key held from one time to the other), `# comment`. T in seconds of game time; X Y in pixels of a 1080×1920 screen, origin
/// bottom-left, scaled to the actual screen when fed.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    enum class Kind { Down, Move, Up, Key, Hold, Release };
    struct Event {
        double time;
        Kind kind;
        Vec2 position;
        std::string key;
    };
    /// Reads a script; a bad line raises InputScriptError naming the file and line.
    static InputScript Load(const std::string& rPath);
    static InputScript Parse(const std::string& rText, const std::string& rName = "<script>");

    /// Applies every event due by rTime (in file order) to rInput.
    void Feed(double rTime, Input& rInput);
    bool Finished() const { return mNext >= mEvents.size(); }
    const std::vector<Event>& Events() const { return mEvents; }

private:
    std::vector<Event> mEvents;
    size_t mNext = 0;
};

}  // namespace engine
