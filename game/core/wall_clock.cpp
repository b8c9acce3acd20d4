/*
 * Holds one replaceable time source in a function-local static, built on first use, and asks it
 * afresh on each call.
 */
#include "game/core/wall_clock.h"

#include <utility>

namespace {
WallClock::Source& TheSource() {
    static WallClock::Source source;
    return source;
}
}  // namespace

void WallClock::SetSource(Source rSource) {
    TheSource() = std::move(rSource);
}

std::optional<long long> WallClock::NowUtc() {
    if (!TheSource()) return std::nullopt;
    return TheSource()();
}
