#pragma once
/// Haptics: plays the game's rumble requests (engine::Vibrate) on the first device that can
/// rumble: a haptic device (a phone's motor) through SDL's haptic API, else a game controller
/// through SDL_GameControllerRumble. A desktop without either takes the requests and does
/// nothing. The game asks only while the player's vibration switch is on; Update checks the
/// saved "VibrateIsOn" again so that a switch turned off mid-frame is honoured.
#include <vector>

#include "engine/fx/haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace platform {

class Haptics {
public:
    /// Opens the first device that can rumble when rOpenDevice; none is not an error.
    explicit Haptics(bool rOpenDevice = true);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    /// Plays (or, without a device or with the switch off, drops) this frame's requests;
    /// returns the requests played.
    std::vector<engine::RumbleRequest> Update();
    bool HasDevice() const { return mHaptic || mController; }

private:
    _SDL_Haptic* mHaptic = nullptr;
    _SDL_GameController* mController = nullptr;
    bool mSubsystem = false;
};

/// Whether the player has vibration on (the store's "VibrateIsOn", 1 when never set).
bool VibrateIsOn();

}  // namespace platform
