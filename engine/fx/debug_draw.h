#pragma once
/// Debug lines: anyone may ask for a line for this frame (or for a few seconds); the renderer
/// draws them over the scene while `DebugDraw::Visible()` is on (the development overlay),
/// and nothing is drawn or kept otherwise beyond the lines of the frame. The loop drops lines
/// whose time is up at the start of each frame.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DebugLine {
    Vec3 a, b;
    Color color;
    double until = 0;  // game time after which it goes; lines for one frame have their frame's time
    long frame = 0;    // frame it was asked for in
};

class DebugDraw {
public:
    DebugDraw() = delete;
    /// A line from rA to rB (world units) for this frame, or for rSeconds of game time.
    static void Line(Vec3 rA, Vec3 rB, Color rColor, float rSeconds = 0);
    /// The lines alive now, oldest first.
    static const std::vector<DebugLine>& Lines() { return sLines; }
    /// Drops the lines of earlier frames whose time is up (the loop calls it).
    static void BeginFrame(long rFrame, double rTime);
    static void Clear() { sLines.clear(); }
    /// Whether the renderer shows the lines (the --dev overlay key switches it).
    static bool Visible() { return sVisible; }
    static void SetVisible(bool rVisible) { sVisible = rVisible; }

    /// Lines kept at most; older ones are dropped first (a caller drawing in a loop by mistake).
    static constexpr size_t kMaxLines = 20000;

private:
    static inline std::vector<DebugLine> sLines;
    static inline bool sVisible = false;
};

}  // namespace engine
