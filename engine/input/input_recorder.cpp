/*
 * Turns the events an Input reports to its listener into lines of script text, each stamped with
 * the game time when it was fed. Between Attach and Detach, Write reads the clock and the screen
 * size through stored pointers, so both objects must outlive the attachment.
 */
#include "engine/input/input_recorder.h"

#include <fmt/format.h>

#include <cstdlib>

namespace engine {

InputRecorder::InputRecorder(const std::string& rPath, float rFrameLength)
    : mPath(rPath), mOut(rPath, std::ios::out | std::ios::trunc) {
    if (mOut)
        mOut << kFrameHeader << fmt::format("{}", rFrameLength)
             << " s\n# T down|move|up X Y or T key NAME, on a 1080x1920 screen\n";
}

float InputRecorder::RecordedFrameLength(const std::string& rScriptText) {
    const std::string header = kFrameHeader;
    // The script may have been saved again by an editor that puts a byte-order mark first.
    const size_t at = rScriptText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (rScriptText.compare(at, header.size(), header) != 0) return 0;
    const float length = std::strtof(rScriptText.c_str() + at + header.size(), nullptr);
    // strtof stops at the unit, so "0.02 s" gives 0.02; a zero, negative, NaN or longer than one
    // second length comes back as 0.
    return length > 0 && length <= 1 ? length : 0;
}

InputRecorder::~InputRecorder() {
    // The listener holds this object's address, so it must leave the Input before the object goes.
    Detach();
}

void InputRecorder::Attach(Input& rInput, const Time& rTime) {
    Detach();
    mInput = &rInput;
    mTime = &rTime;
    rInput.SetListener([this](char k, Vec2 p, const std::string& key) { Write(k, p, key); });
}

void InputRecorder::Detach() {
    if (mInput) mInput->SetListener({});
    mInput = nullptr;
    if (mOut) mOut.flush();
}

void InputRecorder::Write(char rKind, Vec2 rPosition, const std::string& rKey) {
    if (!mOut) return;
    // The script's times are compared with the frame's time to within a nanosecond.
    const std::string t = fmt::format("{:.9f}", mTime->time);
    if (rKind == 'k' || rKind == 'h' || rKind == 'r') {
        const char* verb = rKind == 'k' ? "key" : rKind == 'h' ? "hold" : "release";
        mOut << t << " " << verb << " " << rKey << "\n";
        return;
    }
    // On a 540x960 screen the factor is 2: (270, 480) is written as (540, 960).
    const Vec2 p = rPosition * (Vec2(1080, 1920) / mInput->ScreenSize());
    const char* verb = rKind == 'd' ? "down" : rKind == 'm' ? "move" : "up";
    mOut << fmt::format("{} {} {} {}\n", t, verb, p.x, p.y);
}

}  // namespace engine
