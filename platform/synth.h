#pragma once
/// Synth: the game's short sounds, made from sine tones, bells and noise rather than files.
///   "coin"      a piece collected: a bright two-note blip
///   "pay"       a piece paid into a pad: a soft low tick
///   "purchase"  something bought: a rising major arpeggio with a sparkle
///   "checkin"   a guest checked in: the reception bell
///   "slap"      a clerk slapped awake: a noise crack over a thump
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kSampleRate = 44100;

/// Mono samples in [-1, 1] of a sound by name; empty for a name it does not know.
std::vector<float> SynthesizeSound(std::string_view rName);
/// The names SynthesizeSound knows.
const std::vector<std::string_view>& SoundNames();

}  // namespace platform
