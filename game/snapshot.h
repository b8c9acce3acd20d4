#pragma once
/// The game's state as JSON, written at exit by --state: time, every saved key, the player,
/// the seven guest queues, guests, clerks and open views. Sections whose subsystems are not
/// in the scene stay empty.
#include <nlohmann/json.hpp>

nlohmann::json GameSnapshot();
