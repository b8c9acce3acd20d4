/*
 * Two start-up hooks, registered as scene components: Awake runs the publisher setup, and Start
 * loads the hotel scene that GameData names.
 */
#include "game/core/launch.h"

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/content/type_registry.h"
#include "game/core/game_data.h"
#include "game/core/publisher_services.h"

void Launch::Start() { engine::Runtime::Get().Scenes().LoadScene(GameData::HotelScene(GameData::PinLevelHotel())); }

void SDKManager::Awake() { PublisherServices::Current().Setup(); }

ENGINE_COMPONENT(Launch);
ENGINE_COMPONENT(SDKManager);
