/*
 * Synthesises every listed sound once at construction, then sums the playing ones into the
 * caller's buffer. Play adds a voice, a pointer to a sample vector with a fractional read position
 * and a rate; Mix advances the voices and drops those that ran out. The mutex guards the voice
 * list, while the sound map is read without it because nothing changes it after construction.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/synth.h"

namespace platform {

Mixer::Mixer() {
    for (std::string_view name : SoundNames()) mSounds.emplace(std::string(name), SynthesizeSound(name));
}

bool Mixer::Play(std::string_view rName) {
    auto it = mSounds.find(rName);
    if (it == mSounds.end()) return false;
    std::lock_guard lock(mMutex);
    const std::vector<float>* samples = &it->second;
    int same = 0;
    auto oldest = mVoices.end();
    for (auto v = mVoices.begin(); v != mVoices.end(); ++v) {
        if (v->samples != samples) continue;
        ++same;
        if (oldest == mVoices.end() || v->serial < oldest->serial) oldest = v;
    }
    // Erasing before the push_back below keeps each sound at four voices or fewer.
    if (same >= kVoicesPerSound) mVoices.erase(oldest);
    // ±3 % pitch so repeats do not sound mechanical.
    mVary = mVary * 1103515245u + 12345u;
    // Bits 16 to 30 give 0..32767, so the rate runs from 0.97 to 1.03.
    const double vary = 0.97 + 0.06 * static_cast<double>((mVary >> 16) & 0x7FFF) / 32767.0;
    mVoices.push_back({samples, 0.0, vary, ++mSerial});
    return true;
}

void Mixer::Mix(float* rOut, int rCount) {
    std::fill(rOut, rOut + rCount, 0.0f);
    std::lock_guard lock(mMutex);
    for (Voice& v : mVoices) {
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < rCount; ++i) {
            const size_t k = static_cast<size_t>(v.position);
            // Interpolation reads s[k + 1], so a voice ends at the last sample; an empty vector
            // ends at once.
            if (k + 1 >= s.size()) {
                v.position = static_cast<double>(s.size());
                break;
            }
            const float frac = static_cast<float>(v.position - static_cast<double>(k));
            rOut[i] += s[k] + (s[k + 1] - s[k]) * frac;
            v.position += v.rate;
        }
    }
    std::erase_if(mVoices,
                  [](const Voice& v) { return v.position + 1 >= static_cast<double>(v.samples->size()); });
    for (int i = 0; i < rCount; ++i) rOut[i] = std::tanh(rOut[i]);  // soft limit when many overlap
}

int Mixer::ActiveVoices() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(mVoices.size());
}

}  // namespace platform
