/*
 * Builds sounds in memory in layers: a silent buffer fixes the length, Tone and Noise add into it,
 * and Normalise comes last to bring the sum to the sound's own peak. Layers that run past the
 * buffer's end are cut there. The noise starts from a fixed seed, so a name gives the same samples
 * on each call. A new sound needs both a branch in SynthesizeSound and an entry in SoundNames.
 */
#include "platform/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr float kTau = 6.28318530718f;

std::vector<float> Silence(float rSeconds) {
    return std::vector<float>(static_cast<size_t>(rSeconds * kSampleRate), 0.0f);
}

/// Adds a tone starting at rStart seconds: a sine with a few partials, a fast attack and an
/// exponential decay (rDecay: seconds to fall by e).
void Tone(std::vector<float>& rOut, float rStart, float rFreq, float rLength, float rGain, float rDecay,
          float rBrightness = 0.3f, float rGlide = 0.0f) {
    const size_t first = static_cast<size_t>(rStart * kSampleRate);
    const size_t n = static_cast<size_t>(rLength * kSampleRate);
    float phase = 0;
    for (size_t i = 0; i < n && first + i < rOut.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Phase is summed step by step because sin(kTau * f * t) with a changing f would glide
        // twice as far. A glide of -0.25 takes 880 Hz down to 660 Hz at the end.
        const float f = rFreq * (1.0f + rGlide * t / rLength);
        phase += kTau * f / kSampleRate;
        const float attack = std::min(1.0f, t / 0.004f);
        // The last 10 ms fall to zero, so a tone that is still ringing at its end stops without a
        // click.
        const float release = std::min(1.0f, (rLength - t) / 0.01f);
        const float env = attack * release * std::exp(-t / rDecay);
        const float s =
            std::sin(phase) + rBrightness * std::sin(2 * phase) + rBrightness * 0.4f * std::sin(3 * phase);
        // The divisor is the sum of the partials' weights, 1 + b + 0.4b, which keeps a tone within
        // rGain at whatever brightness.
        rOut[first + i] += rGain * env * s / (1.0f + 1.4f * rBrightness);
    }
}

/// Adds filtered noise (a one-pole low-pass; rCutoff 0..1) with a decay.
void Noise(std::vector<float>& rOut, float rStart, float rLength, float rGain, float rDecay, float rCutoff) {
    // Xorshift needs a nonzero start; from zero it would stay at zero.
    uint32_t state = 0x9E3779B9u;
    float lp = 0;
    const size_t first = static_cast<size_t>(rStart * kSampleRate);
    const size_t n = static_cast<size_t>(rLength * kSampleRate);
    for (size_t i = 0; i < n && first + i < rOut.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the low 16 bits to [-1, 1): 0 gives -1 and 32768 gives 0.
        const float white = static_cast<float>(state & 0xFFFF) / 32768.0f - 1.0f;
        lp += rCutoff * (white - lp);
        const float t = static_cast<float>(i) / kSampleRate;
        rOut[first + i] += rGain * lp * std::exp(-t / rDecay) * std::min(1.0f, t / 0.001f);
    }
}

void Normalise(std::vector<float>& rOut, float rPeak) {
    float peak = 0;
    for (float s : rOut) peak = std::max(peak, std::fabs(s));
    // Leaves a silent buffer alone instead of dividing by zero.
    if (peak <= 0) return;
    for (float& s : rOut) s *= rPeak / peak;
}

}  // namespace

const std::vector<std::string_view>& SoundNames() {
    static const std::vector<std::string_view> kNames = {"coin", "pay", "purchase", "checkin", "slap"};
    return kNames;
}

std::vector<float> SynthesizeSound(std::string_view rName) {
    std::vector<float> s;
    if (rName == "coin") {
        s = Silence(0.16f);
        Tone(s, 0.0f, 1318.5f, 0.05f, 0.6f, 0.05f, 0.25f);   // E6
        Tone(s, 0.045f, 1975.5f, 0.11f, 0.7f, 0.05f, 0.2f);  // B6
        Normalise(s, 0.5f);
    } else if (rName == "pay") {
        s = Silence(0.09f);
        Tone(s, 0.0f, 880.0f, 0.08f, 0.7f, 0.025f, 0.15f, -0.25f);
        Noise(s, 0.0f, 0.02f, 0.15f, 0.006f, 0.5f);
        Normalise(s, 0.32f);
    } else if (rName == "purchase") {
        s = Silence(0.75f);
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
        // Each note is shortened by its own delay, so the four end together at 0.6 s: the last
        // starts at 0.21 s and lasts 0.39 s.
        for (int i = 0; i < 4; ++i) Tone(s, 0.07f * i, notes[i], 0.6f - 0.07f * i, 0.55f, 0.22f, 0.35f);
        Tone(s, 0.28f, 2093.0f, 0.4f, 0.25f, 0.12f, 0.1f);
        Tone(s, 0.34f, 2637.0f, 0.35f, 0.2f, 0.1f, 0.1f);
        Normalise(s, 0.6f);
    } else if (rName == "checkin") {
        s = Silence(0.9f);
        // A small desk bell: a strike with inharmonic partials that ring on.
        Tone(s, 0.0f, 1760.0f, 0.9f, 0.6f, 0.35f, 0.05f);
        // The higher partials decay faster, leaving the 1760 Hz strike note to ring on.
        Tone(s, 0.0f, 1760.0f * 2.76f, 0.5f, 0.22f, 0.12f, 0.0f);
        Tone(s, 0.0f, 1760.0f * 5.4f, 0.2f, 0.1f, 0.05f, 0.0f);
        Noise(s, 0.0f, 0.01f, 0.2f, 0.003f, 0.8f);
        Normalise(s, 0.5f);
    } else if (rName == "slap") {
        s = Silence(0.22f);
        Noise(s, 0.0f, 0.2f, 1.0f, 0.035f, 0.55f);
        Tone(s, 0.0f, 140.0f, 0.15f, 0.8f, 0.04f, 0.2f, -0.4f);
        Normalise(s, 0.7f);
    }
    return s;
}

}  // namespace platform
