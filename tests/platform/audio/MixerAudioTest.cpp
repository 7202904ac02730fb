/*
 * Drives the audio mixer through a real-time dummy device and judges it by the samples captured
 * from the mix. The fixture opens a fresh mixer for each of its tests, plays a clip by resource
 * name and keeps the loudest sample gathered over a stretch of wall-clock time. A separate test
 * asks for an unknown driver and reads the log to see the fallback.
 */
#include "audio/MixerAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {
namespace {

// Mixes through SDL's dummy driver, which pulls audio in real time like a sound card but plays nothing.
class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        audio = MixerAudio::Open("dummy");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use audio
        // without checking it.
        ASSERT_TRUE(audio) << "the dummy driver always opens";
    }
    void TearDown() override { audio.reset(); }

    // The loudest sample mixed while `clip` plays (up to `seconds` of real time).
    int PeakWhilePlaying(const std::string& clip, double seconds = 0.4) {
        // Capture starts before the clip so that its first samples are not missed.
        audio->StartCapture();
        audio->Play({HandleId{1, 1}, "Sound", clip, 1.0f, 1.0f, false, true, 0.0});
        int peak = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Magnitudes are compared as int, so -32768 counts as 32768, which std::int16_t cannot
            // hold.
            for (const std::int16_t sample : audio->TakeCapture())
                peak = std::max(peak, std::abs(int{sample}));
        }
        return peak;
    }

    std::shared_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, APlayedClickIsHeardAndSoundOffIsSilence) {
    EXPECT_EQ(audio->driver(), "dummy");
    EXPECT_GT(PeakWhilePlaying("Audio/Click"), 3000) << "the click reaches the mix";
    audio->SetMasterVolume(0.0f);
    EXPECT_EQ(PeakWhilePlaying("Audio/Click"), 0) << "master volume 0 is silence";
    audio->SetMasterVolume(1.0f);
    EXPECT_GT(PeakWhilePlaying("Audio/Coin"), 3000);
}

TEST_F(MixerAudioTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(PeakWhilePlaying("Audio/NoSuchSound", 0.1), 0);
    EXPECT_EQ(PeakWhilePlaying("Audio/NoSuchSound", 0.1), 0);
    // Two plays, one error: the second attempt adds no log line.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Audio/NoSuchSound"), std::string::npos);
}

TEST(MixerAudioOpenTest, WithoutASoundDeviceItPlaysOnTheDummyDriver) {
    LogCapture log;
    const auto audio = MixerAudio::Open("no-such-driver");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->driver(), "dummy");
    ASSERT_EQ(log.infos().size(), 1u) << "one line says so";
    EXPECT_NE(log.infos()[0].find("no sound device"), std::string::npos);
}

}  // namespace
}  // namespace crusher
