/*
 * Keeps a shared list of timed lines, stamped on request and pruned per frame.
 */
#include "engine/fx/debug_draw.h"

#include <algorithm>

#include "engine/app/runtime.h"

namespace engine {

void DebugDraw::Line(Vec3 rA, Vec3 rB, Color rColor, float rSeconds) {
    const bool live = Runtime::Exists();
    const double now = live ? Runtime::Get().GetTime().time : 0.0;
    const long frame = live ? Runtime::Get().GetTime().frameCount : 0;
    // Drops the oldest quarter at once, so a full list does not shift on every call.
    if (sLines.size() >= kMaxLines) sLines.erase(sLines.begin(), sLines.begin() + kMaxLines / 4);
    sLines.push_back({rA, rB, rColor, now + rSeconds, frame});
}

void DebugDraw::BeginFrame(long rFrame, double rTime) {
    // A zero-second line from frame 7 survives BeginFrame for 7 and goes at 8.
    std::erase_if(sLines, [&](const DebugLine& l) { return l.frame < rFrame && l.until <= rTime; });
}

}  // namespace engine
