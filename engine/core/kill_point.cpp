/*
 * Parses the target from the environment once, on the first call, then compares each passing
 * moment with it and raises SIGKILL when the chosen pass is reached.
 */
#include "engine/core/kill_point.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

struct Target {
    std::string moment;
    long passes = 1;  // the pass that kills, counted from 1
};

Target ReadTarget() {
    Target t;
    const char* at = std::getenv("INNKEEP_KILL_AT");
    if (!at) return t;
    t.moment = at;
    if (const size_t mark = t.moment.find('@'); mark != std::string::npos) {
        // Read before the resize cuts the count off; a missing, non-numeric, zero or negative
        // count becomes 1.
        t.passes = std::max(1L, std::strtol(t.moment.c_str() + mark + 1, nullptr, 10));
        t.moment.resize(mark);
    }
    return t;
}

}  // namespace

void KillPoint(std::string_view rMoment) {
    static const Target kTarget = ReadTarget();
    static long passed = 0;
    // The short-circuit counts matching moments only: with passes 3, calls one and two return.
    if (kTarget.moment.empty() || rMoment != kTarget.moment || ++passed < kTarget.passes) return;
#if !defined(__EMSCRIPTEN__)
    std::raise(SIGKILL);
#endif
}

}  // namespace engine
