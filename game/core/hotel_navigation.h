#pragma once
/// The hotel's walkable mesh, as the game builds it.
#include "engine/nav/nav_mesh.h"

namespace engine {
class Runtime;
}

/// A navigation service for the hotel, made rRuntime's navigation: the walkers themselves (the
/// innkeeper, guests, clerks) are never obstacles.
engine::NavMeshService& InstallHotelNavigation(engine::Runtime& rRuntime);
