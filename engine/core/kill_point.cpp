#include "engine/core/kill_point.h"

#include <csignal>
#include <cstdlib>

namespace engine {

void KillPoint(std::string_view rMoment) {
    static const char* const kAt = std::getenv("INNKEEP_KILL_AT");
    if (!kAt || rMoment != kAt) return;
#if !defined(__EMSCRIPTEN__)
    std::raise(SIGKILL);
#endif
}

}  // namespace engine
