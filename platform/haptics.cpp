/*
 * Opens one rumble device for the object's lifetime and, on each Update, merges the waiting
 * requests into a single effect on it. The constructor tries haptic devices first and controllers
 * only if none will do. Both pointers may stay null, and Update then plays nothing.
 */
#include "platform/haptics.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

namespace platform {

// Without a store there is no saved choice, and vibration counts as on.
bool VibrateIsOn() {
    engine::Runtime& rt = engine::Runtime::Get();
    return !rt.HasStore() || rt.GetStore().GetInt("VibrateIsOn", 1) != 0;
}

Haptics::Haptics(bool rOpenDevice) {
    if (!rOpenDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log::Info("No rumble: {}", SDL_GetError());
        return;
    }
    mSubsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !mHaptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            mHaptic = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    for (int i = 0; i < SDL_NumJoysticks() && !mHaptic && !mController; ++i)
        if (SDL_IsGameController(i)) mController = SDL_GameControllerOpen(i);
    if (HasDevice()) engine::log::Info("Rumble on {}", mHaptic ? "the haptic device" : "the game controller");
}

// Devices close before their subsystem, which is quit only if its start succeeded.
Haptics::~Haptics() {
    if (mHaptic) SDL_HapticClose(mHaptic);
    if (mController) SDL_GameControllerClose(mController);
    if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

std::vector<engine::RumbleRequest> Haptics::Update() {
    std::vector<engine::RumbleRequest> requests = engine::TakeRumbleRequests();
    if (requests.empty() || !VibrateIsOn()) return {};
    // Requests of one frame play as one: the strongest, for the longest.
    engine::RumbleRequest r{0, 0};
    // Strength 0.3 for 0.5 s and 0.8 for 0.1 s become 0.8 for 0.5 s, so 500 ms.
    for (const auto& q : requests) r = {std::max(r.strength, q.strength), std::max(r.seconds, q.seconds)};
    const auto ms = static_cast<Uint32>(r.seconds * 1000.0f);
    if (mHaptic) SDL_HapticRumblePlay(mHaptic, r.strength, ms);
    if (mController) {
        // Expects a strength from 0 to 1: 0.5 gives 32767 for both motors.
        const auto level = static_cast<Uint16>(r.strength * 0xFFFF);
        SDL_GameControllerRumble(mController, level, level, ms);
    }
    return requests;
}

}  // namespace platform
