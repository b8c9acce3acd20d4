#include "platform/audio.h"

#include <SDL2/SDL.h>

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::Warn("No sound: SDL audio did not start ({})", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Audio::Callback;
    want.userdata = this;
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mDevice == 0) {
        engine::log::Warn("No sound: no audio device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(mDevice, 0);
}

Audio::~Audio() {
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
    const std::vector<std::string> requests = engine::TakeSoundRequests();
    if (requests.empty() || !SoundIsOn()) return;
    for (const std::string& name : requests) {
        if (!mMixer->Play(name)) engine::log::Warn("No sound is called \"{}\"", name);
    }
}

}  // namespace platform
