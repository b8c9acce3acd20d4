/*
 * Installs the navigation service with settings that mask out three layers, looked up by name.
 */
#include "game/core/hotel_navigation.h"

#include "engine/scene/layers.h"

engine::NavMeshService& InstallHotelNavigation(engine::Runtime& rRuntime) {
    engine::NavBuildSettings settings;
    settings.ignoredLayers = engine::layers::Mask({"Player", "Guest", "Clerk"});
    return engine::NavMeshService::Install(rRuntime, settings);
}
