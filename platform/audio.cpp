/*
 * Feeds the game's sound requests to a mixer from which an SDL device pulls mono float samples.
 * The device is opened in the constructor or on the thread of OpenInBackground; both use
 * OpenDevice, which returns its problem as text for the caller to log. Update joins an opener that
 * has finished and passes the requests to the mixer, which Callback reads on SDL's audio thread.
 */
#include "platform/audio.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/fx/sound.h"
#include "engine/store/store.h"
#include "platform/synth.h"

namespace platform {

bool SoundIsOn() {
    if (!engine::Runtime::Exists() || !engine::Runtime::Get().HasStore()) return true;
    return engine::Runtime::Get().GetStore().GetInt("SoundIsOn", 1) != 0;
}

Audio::Audio(bool rOpenDevice) : mMixer(std::make_unique<Mixer>()) {
    if (!rOpenDevice) return;
    if (const std::string problem = OpenDevice(); !problem.empty()) engine::log::Warn("{}", problem);
}

Audio::Audio(Later) : mMixer(std::make_unique<Mixer>()) {}

std::string Audio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("No sound: SDL audio did not start ({})", SDL_GetError());
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Audio::Callback;
    want.userdata = this;
    // The last argument allows no changes to the format, so SDL converts where the hardware
    // differs and Callback can rely on mono floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::string problem = fmt::format("No sound: no audio device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return problem;
    }
    mDevice = device;
    // SDL opens a device paused; without this call Callback would not run.
    SDL_PauseAudioDevice(device, 0);
    return "";
}

void Audio::OpenInBackground() {
    if (mOpener.joinable() || HasDevice()) return;
    mOpener = std::thread([this] {
        mOpenProblem = OpenDevice();
        // Set last, so that FinishOpening finds the problem text complete.
        mOpened = true;
    });
}

void Audio::FinishOpening() {
    if (!mOpener.joinable() || !mOpened) return;
    mOpener.join();
    if (!mOpenProblem.empty()) engine::log::Warn("{}", mOpenProblem);
}

Audio::~Audio() {
    if (mOpener.joinable()) mOpener.join();
    if (mDevice) {
        SDL_CloseAudioDevice(mDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Audio::Callback(void* rSelf, unsigned char* rStream, int rBytes) {
    auto* self = static_cast<Audio*>(rSelf);
    self->mMixer->Mix(reinterpret_cast<float*>(rStream), rBytes / static_cast<int>(sizeof(float)));
}

void Audio::Update() {
    FinishOpening();
    // Taken before the setting is tested, so sounds asked for while muted are dropped instead of
    // playing later.
    const std::vector<std::string> requests = engine::TakeSoundRequests();
    if (requests.empty() || !SoundIsOn()) return;
    for (const std::string& name : requests) {
        if (!mMixer->Play(name)) engine::log::Warn("No sound is called \"{}\"", name);
    }
}

}  // namespace platform
