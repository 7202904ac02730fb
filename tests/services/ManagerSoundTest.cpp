/*
 * Checks that the stored sound setting, the AudioSource and the master volume change together, and
 * that clips play only while sound is on. Build puts a Maintainer and a ManagerSound into the
 * scene and ticks once; the tests then switch sound or play effects and read what the audio
 * backend recorded.
 */
#include "services/ManagerSound.h"

#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "frame/FrameFixture.h"
#include "frame/Maintainer.h"

namespace crusher {
namespace {

class ManagerSoundTest : public test::FrameTest {
  protected:
    // Called by each test rather than run as set-up, so that a test can first store a setting or
    // play an effect with no manager present. It returns void because ASSERT_TRUE needs that.
    void Build() {
        scene.CreateObject("Maintainer").AddComponent<Maintainer>();
        SceneObject& object = scene.CreateObject("Sound");
        source = &object.AddComponent<AudioSource>();
        sound = &object.AddComponent<ManagerSound>();
        sound->soundSource = Ref<AudioSource>(source);
        sound->clipClick = AudioClip::Load("Audio/Click");
        ASSERT_TRUE(sound->clipClick) << "the shipped click sound";
        scene.Tick(0.01f);
    }
    AudioSource* source = nullptr;
    ManagerSound* sound = nullptr;
};

TEST_F(ManagerSoundTest, ClicksPlayWhileSoundIsOnAndOverlap) {
    Build();
    sound->PlaySoundClick();
    sound->PlaySoundClick();
    ASSERT_EQ(audio->CountOf("Audio/Click"), 2);
    EXPECT_TRUE(audio->played[0].oneShot && audio->played[1].oneShot) << "the second does not cut the first";
    EXPECT_FLOAT_EQ(audio->masterVolume, 1.0f);
}

TEST_F(ManagerSoundTest, SwitchingSoundOffSilencesSourceAndMasterVolume) {
    Build();
    // Switching through Maintainer has to reach the manager's source too, not just the stored
    // value.
    Maintainer::Instance()->SwitchSound();
    EXPECT_EQ(Global::sound(), 0);
    EXPECT_FALSE(source->enabled());
    EXPECT_FLOAT_EQ(audio->masterVolume, 0.0f);
    sound->PlaySoundClick();
    EXPECT_EQ(audio->CountOf("Audio/Click"), 0);
    sound->ChangeSoundState();
    EXPECT_EQ(Global::sound(), 1);
    EXPECT_TRUE(source->enabled());
    EXPECT_FLOAT_EQ(audio->masterVolume, 1.0f);
}

TEST_F(ManagerSoundTest, AStoredTwoCountsAsOffAndBecomesZero) {
    Global::sound(2);
    Build();
    EXPECT_FALSE(source->enabled());
    EXPECT_FLOAT_EQ(audio->masterVolume, 0.0f);
    // The stored value goes from 2 to 0 here and from 0 to 1 on the next call, so sound comes on
    // with the second switch.
    sound->ChangeSoundState();
    EXPECT_EQ(Global::sound(), 0) << "only a stored 0 switches on";
    EXPECT_FALSE(source->enabled());
    sound->ChangeSoundState();
    EXPECT_EQ(Global::sound(), 1);
}

TEST_F(ManagerSoundTest, GameEffectsPlayThroughTheSceneManagerOnly) {
    ManagerSound::Play(ManagerSound::Effect::Coin);  // no manager: nothing, no error
    Build();
    sound->clipCoin = AudioClip::Load("Audio/Coin");
    ManagerSound::Play(ManagerSound::Effect::Coin);
    ManagerSound::Play(ManagerSound::Effect::Crush);  // no clip set: silent
    EXPECT_EQ(audio->CountOf("Audio/Coin"), 1);
    // Three Play calls leave one record: the first had no manager and the last had no clip.
    EXPECT_EQ(audio->played.size(), 1u);
}

}  // namespace
}  // namespace crusher
