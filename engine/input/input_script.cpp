/*
 * Turns script text into a list of timed events, then hands them to an Input as game time reaches
 * them. Load limits what is read and passes the text to Parse, which checks every line and throws
 * at the first bad one, so no half-read script is returned. Parse keeps the times in ascending
 * order, and Feed relies on that: it moves one cursor forward and stops at the first event not yet
 * due.
 */
#include "engine/input/input_script.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

/// Scripts are a few KiB of text; a long recorded session stays far below this.
constexpr std::streamsize kMaxScriptBytes = 16 << 20;
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";
/// How far off the 1080×1920 screen a pointer may go: one screen beyond each edge (a drag that
/// leaves the screen keeps its direction), nothing farther.
constexpr float kMarginX = 1080, kMarginY = 1920;

}  // namespace

InputScript InputScript::Load(const std::string& rPath) {
    // Checked before opening: opening a FIFO would wait for a writer for ever.
    std::error_code ec;
    // With the error code passed in, a missing path gives false here and ends as an
    // InputScriptError, not a filesystem exception.
    if (!std::filesystem::is_regular_file(rPath, ec))
        throw InputScriptError(fmt::format("{}: not a regular file (an input script is a text file)", rPath));
    std::ifstream in(rPath, std::ios::binary);
    if (!in) throw InputScriptError(fmt::format("{}: cannot read the input script", rPath));
    // One byte more than the limit is asked for, so that a file of exactly 16 MiB passes and a
    // longer one is noticed without reading it all.
    std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
    in.read(text.data(), kMaxScriptBytes + 1);
    text.resize(static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > kMaxScriptBytes)
        throw InputScriptError(fmt::format("{}: longer than {} MiB, not an input script", rPath, kMaxScriptBytes >> 20));
    return Parse(text, rPath);
}

InputScript InputScript::Parse(const std::string& rText, const std::string& rName) {
    InputScript s;
    // A byte-order mark, as some editors write at the top of a UTF-8 file, is no event.
    std::istringstream lines(rText.compare(0, 3, kUtf8Bom) == 0 ? rText.substr(3) : rText);
    std::string line;
    int lineNo = 0;
    double last = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in an
        // editor.
        ++lineNo;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        Event e{};
        std::string verb;
        // Throws, so the code after each check runs only on values that passed it.
        auto fail = [&](const std::string& what) {
            throw InputScriptError(fmt::format("{}:{}: {} (found \"{}\")", rName, lineNo, what, line));
        };
        if (!(in >> e.time) || !std::isfinite(e.time) || e.time < 0) fail("expected a time in seconds first");
        // Equal times are allowed: such events are fed in file order.
        if (e.time < last) fail("times must not go backwards");
        last = e.time;
        if (!(in >> verb)) fail("expected down, move, up, key, hold or release after the time");
        if (verb == "down" || verb == "move" || verb == "up") {
            e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            if (!(in >> e.position.x >> e.position.y)) fail("expected X and Y pixels after " + verb);
            // X may run from -1080 to 2160 and Y from -1920 to 3840.
            if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) || e.position.x < -kMarginX ||
                e.position.x > 1080 + kMarginX || e.position.y < -kMarginY || e.position.y > 1920 + kMarginY)
                fail(fmt::format("expected X from {} to {} and Y from {} to {} (the 1080x1920 screen and one screen "
                                 "around it)",
                                 -kMarginX, 1080 + kMarginX, -kMarginY, 1920 + kMarginY));
        } else if (verb == "key" || verb == "hold" || verb == "release") {
            e.kind = verb == "key" ? Kind::Key : verb == "hold" ? Kind::Hold : Kind::Release;
            if (!(in >> e.key)) fail("expected a key name after " + verb);
        } else {
            fail("expected down, move, up, key, hold or release");
        }
        std::string extra;
        if (in >> extra) fail("unexpected text after the event");
        s.mEvents.push_back(std::move(e));
    }
    return s;
}

void InputScript::Feed(double rTime, Input& rInput) {
    // Read afresh at each call, so a changed screen size applies to the events still to come. At
    // 540x960 the scale is 0.5, and X 540 lands on pixel 270.
    const Vec2 scale = rInput.ScreenSize() / Vec2(1080, 1920);
    // The tolerance absorbs times rounded to nine decimals: a frame at 1/60 s is written as
    // 0.016666667, slightly after the frame itself, and would otherwise be fed one frame late.
    while (mNext < mEvents.size() && mEvents[mNext].time <= rTime + 1e-9) {
        const Event& e = mEvents[mNext++];
        const Vec2 p = e.position * scale;
        switch (e.kind) {
            case Kind::Down: rInput.Press(p); break;
            case Kind::Move: rInput.Move(p); break;
            case Kind::Up: rInput.Release(p); break;
            case Kind::Key: rInput.PressKey(e.key); break;
            case Kind::Hold: rInput.KeyDown(e.key); break;
            case Kind::Release: rInput.KeyUp(e.key); break;
        }
    }
}

}  // namespace engine
