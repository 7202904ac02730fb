/*
 * Runs the whole game scene until it crushes pieces and earns credits, then checks the recorded
 * sounds with sound on and again with it off.
 */
#include "services/SoundEffects.h"

#include <gtest/gtest.h>

#include "app/GameSceneFixture.h"
#include "audio/AudioListener.h"
#include "audio/NullAudio.h"
#include "frame/Language.h"
#include "frame/Maintainer.h"

namespace crusher {
namespace {

class SoundEffectsTest : public test::GameSceneTest {
  protected:
    SoundEffectsTest() { Language::ResetForTests(); }
    ~SoundEffectsTest() override {
        // Language, the listener volume and the audio backend are global, so they are put back for
        // the tests that follow.
        Language::ResetForTests();
        AudioListener::volume(1.0f);
        AudioBackend::Use(nullptr);
    }
    // Installed as the fixture is constructed, so it is in place before Start runs.
    std::shared_ptr<NullAudio> audio = NullAudio::Install();
};

TEST_F(SoundEffectsTest, TheFieldSoundsAsItWorksAndFallsSilentWithSoundOff) {
    Start();
    ASSERT_TRUE(
        RunUntil([&] { return statistics().credits >= 3 && statistics().piecesCrushed > 0; }, 120.0f));
    EXPECT_GE(audio->CountOf("Audio/Crush"), 1);
    EXPECT_GE(audio->CountOf("Audio/Shatter"), 1);
    EXPECT_GE(audio->CountOf("Audio/Coin"), 1);
    EXPECT_LE(audio->CountOf("Audio/Coin"), statistics().credits) << "never more coins than credits";

    Maintainer::Instance()->SwitchSound();
    audio->played.clear();
    const int credits = statistics().credits;
    // Waits for another credit, which would give a coin sound if sound were on. Without that, an
    // empty record would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return statistics().credits > credits; }, 60.0f));
    EXPECT_TRUE(audio->played.empty()) << "the sound source is off";
    EXPECT_FLOAT_EQ(audio->masterVolume, 0.0f);
}

}  // namespace
}  // namespace crusher
