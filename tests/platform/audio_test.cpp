// The synthesised sounds exist and are sound; the mixer plays them over each other with a
// cap per sound; requests are silent while "SoundIsOn" is 0; a device opened in the background.
#include <gtest/gtest.h>

#include <cmath>

#include <SDL2/SDL.h>

#include "engine/fx/sound.h"
#include "platform/audio.h"
#include "platform/synth.h"
#include "test_support.h"

namespace {

// Gives the largest absolute sample, so a negative swing counts like a positive one; an empty
// buffer gives 0.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(Synth, EverySoundIsShortAudibleAndWithinRange) {
    for (std::string_view name : platform::SoundNames()) {
        const auto s = platform::SynthesizeSound(name);
        SCOPED_TRACE(std::string(name));
        ASSERT_FALSE(s.empty());
        EXPECT_LE(s.size(), size_t(platform::kSampleRate));  // at most a second
        EXPECT_GT(Peak(s), 0.2f);
        EXPECT_LE(Peak(s), 1.0f);
        // It fades out rather than clicking off.
        EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
    EXPECT_TRUE(platform::SynthesizeSound("no such sound").empty());
}

// Only the lengths are compared, so two sounds that differ in waveform but last equally long would
// fail here.
TEST(Synth, TheSoundsDifferFromEachOther) {
    const auto coin = platform::SynthesizeSound("coin"), slap = platform::SynthesizeSound("slap");
    EXPECT_NE(coin.size(), slap.size());
    EXPECT_NE(platform::SynthesizeSound("purchase").size(), platform::SynthesizeSound("checkin").size());
}

TEST(Mixer, PlaysUntilTheSoundEndsAndCapsCopiesOfOneSound) {
    platform::Mixer mixer;
    EXPECT_FALSE(mixer.Play("nothing"));
    ASSERT_TRUE(mixer.Play("coin"));
    std::vector<float> out(512);
    mixer.Mix(out.data(), int(out.size()));
    EXPECT_GT(Peak(out), 0.01f);
    // One coin is already playing, so these ten make eleven requests in all; the count must stop
    // at kVoicesPerSound rather than grow with them.
    for (int i = 0; i < 10; ++i) mixer.Play("coin");
    EXPECT_EQ(mixer.ActiveVoices(), platform::Mixer::kVoicesPerSound);
    // A hundred blocks of 512 ask for 51,200 samples, which has to outlast the longest coin voice
    // still running.
    for (int i = 0; i < 100; ++i) mixer.Mix(out.data(), int(out.size()));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    mixer.Mix(out.data(), int(out.size()));
    EXPECT_EQ(Peak(out), 0.0f);
}

class AudioTest : public GameTest {};

TEST_F(AudioTest, RequestsPlayWhileTheSoundIsOnAndAreDroppedWhileOff) {
    platform::Audio audio(false);  // no device: the mixer alone
    // The request queue is reached through free functions, not through this Audio, so it is
    // emptied first; a leftover request would add to the voice count below.
    engine::TakeSoundRequests();
    engine::PlaySound("coin");
    audio.Update();
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1);

    store.SetInt("SoundIsOn", 0);
    engine::PlaySound("slap");
    engine::PlaySound("purchase");
    audio.Update();
    // The coin still counts because nothing has called Mix since it started. Staying at 1
    // therefore means that neither the slap nor the purchase got a voice.
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1);
    EXPECT_TRUE(engine::TakeSoundRequests().empty());  // taken, not left for later
}

TEST_F(AudioTest, ADeviceOpenedInBackgroundTakesRequestsMeanwhileAndSaysWhenThereIsNone) {
    struct Case {
        const char* driver;
        bool device;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        // Cleared for each case, so that a "No sound" line logged earlier cannot satisfy or spoil
        // the check at the end.
        engine::log::ClearTail();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, c.driver);
        {
            platform::Audio audio{platform::Audio::Later{}};
            audio.OpenInBackground();
            engine::TakeSoundRequests();
            engine::PlaySound("coin");
            audio.Update();  // whether or not the device is open yet
            EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1);
            // Polls for at most 500 waits of 10 ms, about five seconds, so an opening that hangs
            // fails the assertion below instead of blocking the run.
            for (int i = 0; i < 500 && audio.Opening(); ++i) SDL_Delay(10);
            ASSERT_FALSE(audio.Opening());
            audio.Update();
            EXPECT_EQ(audio.HasDevice(), c.device);
            EXPECT_EQ(LogHas("No sound"), !c.device);
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
    }
}

TEST(SoundRequests, TheQueueKeepsTheNewestAndEmptiesWhenTaken) {
    engine::TakeSoundRequests();
    // Five requests more than fit are queued, and the final one, at index kMaxQueuedSounds + 4, is
    // named apart. Finding it at the back shows that the older ones gave way.
    for (size_t i = 0; i < engine::kMaxQueuedSounds + 5; ++i)
        engine::PlaySound(i == engine::kMaxQueuedSounds + 4 ? "last" : "coin");
    auto taken = engine::TakeSoundRequests();
    EXPECT_EQ(taken.size(), engine::kMaxQueuedSounds);
    EXPECT_EQ(taken.back(), "last");
    EXPECT_TRUE(engine::TakeSoundRequests().empty());
}

}  // namespace
