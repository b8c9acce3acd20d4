#pragma once
/// WallClock: the one way the game learns the time of day, for "coming back after a while"
/// (game/core/away_earnings.h) and nothing else. The app sets the source (the system clock,
/// Unix seconds); without one (tests that set none, tools) the game reads no time of day and
/// writes none. The game's logic otherwise runs on game time alone, so a run is determined by
/// its seed, its save, its input and this clock.
#include <functional>
#include <optional>

namespace WallClock {

using Source = std::function<long long()>;

/// Sets the source of the time of day (Unix seconds); an empty source unsets it.
void SetSource(Source rSource);
/// The time of day, Unix seconds, or nothing without a source.
std::optional<long long> NowUtc();

/// A source for the length of a scope (tests).
class Scoped {
public:
    explicit Scoped(Source rSource) { SetSource(std::move(rSource)); }
    ~Scoped() { SetSource({}); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
};

}  // namespace WallClock
