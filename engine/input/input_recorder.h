#pragma once
/// InputRecorder: writes the input of a run, as it is fed, as an input script (--record) that
/// replays it: `T down X Y`, `T move X Y`, `T up X Y`, `T key NAME`. T is the game time of the
/// frame the event was fed for, written to the nanosecond so that the replay feeds it on the
/// same frame; X Y are scaled to the script's 1080×1920 screen.
///
/// A replay repeats the run exactly when it runs with the same seed, the same starting save,
/// the same frame length and the same screen size as the recorded run (a headless run, or a
/// window whose size is a power-of-two fraction of 1080×1920 such as the default 540×960).
#include <fstream>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

class InputRecorder {
public:
    /// Opens rPath for writing; Good() is false when it cannot be written.
    explicit InputRecorder(const std::string& rPath);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Starts listening to rInput, stamping events with rTime.time; one input at a time.
    void Attach(Input& rInput, const Time& rTime);
    /// Stops listening and flushes the file.
    void Detach();
    bool Good() const { return static_cast<bool>(mOut); }
    const std::string& Path() const { return mPath; }

private:
    void Write(char rKind, Vec2 rPosition, const std::string& rKey);

    std::string mPath;
    std::ofstream mOut;
    Input* mInput = nullptr;
    const Time* mTime = nullptr;
};

}  // namespace engine
