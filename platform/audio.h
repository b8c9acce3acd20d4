#pragma once
/// Audio: the SDL audio device and the mixer behind it. Once a frame, Update() takes the
/// sounds the game asked for (engine::PlaySound) and plays them, unless the saved setting
/// "SoundIsOn" is 0. Without an audio device the requests are still taken, silently.
/// Opening the device can take a tenth of a second (the sound server, or the search for a
/// card that is not there), so the game window opens it beside the start-up (OpenInBackground)
/// and the first frame does not wait for it; the sounds asked for meanwhile are mixed already
/// and heard once it is open.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/mixer.h"

namespace platform {

class Audio {
public:
    /// Opens the default output device when rOpenDevice; a failure is logged, not raised.
    explicit Audio(bool rOpenDevice = true);
    /// No device yet: OpenInBackground opens it on a thread of its own.
    struct Later {};
    explicit Audio(Later);
    ~Audio();
    /// Starts opening the default output device beside the caller; Update() logs the outcome
    /// once it is known. No other SDL subsystem may be started or stopped until then.
    void OpenInBackground();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Plays this frame's requests (needs a current engine::Runtime for the setting).
    void Update();
    bool HasDevice() const { return mDevice.load() != 0; }
    /// Whether the device is still being opened.
    bool Opening() const { return mOpener.joinable() && !mOpened.load(); }
    Mixer& GetMixer() { return *mMixer; }

private:
    static void Callback(void* rSelf, unsigned char* rStream, int rBytes);
    /// Opens the device; what went wrong, or "" (the log is written on the game's thread).
    std::string OpenDevice();
    void FinishOpening();

    std::unique_ptr<Mixer> mMixer;
    std::atomic<unsigned> mDevice = 0;  // SDL_AudioDeviceID
    std::thread mOpener;
    std::atomic<bool> mOpened = false;
    std::string mOpenProblem;  // written by the opener before mOpened
};

/// Whether the player has the sound on (the store's "SoundIsOn", 1 when never set).
bool SoundIsOn();

}  // namespace platform
