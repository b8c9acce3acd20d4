#pragma once
/// Audio: the SDL audio device and the mixer behind it. Once a frame, Update() takes the
/// sounds the game asked for (engine::PlaySound) and plays them, unless the saved setting
/// "SoundIsOn" is 0. Without an audio device the requests are still taken, silently.
#include <memory>

#include "platform/mixer.h"

namespace platform {

class Audio {
public:
    /// Opens the default output device when rOpenDevice; a failure is logged, not raised.
    explicit Audio(bool rOpenDevice = true);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Plays this frame's requests (needs a current engine::Runtime for the setting).
    void Update();
    bool HasDevice() const { return mDevice != 0; }
    Mixer& GetMixer() { return *mMixer; }

private:
    static void Callback(void* rSelf, unsigned char* rStream, int rBytes);

    std::unique_ptr<Mixer> mMixer;
    unsigned mDevice = 0;  // SDL_AudioDeviceID
};

/// Whether the player has the sound on (the store's "SoundIsOn", 1 when never set).
bool SoundIsOn();

}  // namespace platform
