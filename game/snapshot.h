#pragma once
/// The game's state as JSON, written at exit by --state: time, every saved key, the player,
/// the seven guest queues, guests, clerks and open views, what the last start found of the time
/// away ("away": seconds, earned). Sections whose subsystems are not in the scene stay empty.
/// The saved time of day ("LastPlayedUtc") is under "wallClock", not "store": it is the one
/// part that differs between two runs of one seed, save and input.
#include <nlohmann/json.hpp>

nlohmann::json GameSnapshot();
