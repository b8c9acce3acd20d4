#pragma once
/// Mixer: plays synthesised sounds over each other. Thread-safe: Play on the game thread,
/// Mix on the audio thread. At most kVoicesPerSound copies of one sound ring at once (a
/// stream of coins retriggers the oldest) and each retrigger varies its pitch a little.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Mixer {
public:
    static constexpr int kVoicesPerSound = 4;

    Mixer();
    /// Starts a sound; false for a name it does not know.
    bool Play(std::string_view rName);
    /// Fills rOut with the next rCount mono samples (overwrites; silence when nothing plays).
    void Mix(float* rOut, int rCount);
    int ActiveVoices() const;

private:
    struct Voice {
        const std::vector<float>* samples;
        double position;
        double rate;
        long serial;
    };
    std::map<std::string, std::vector<float>, std::less<>> mSounds;
    std::vector<Voice> mVoices;
    mutable std::mutex mMutex;
    long mSerial = 0;
    unsigned mVary = 1;
};

}  // namespace platform
