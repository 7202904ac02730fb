/*
 * Checks clip loading, playback rules and volume without a sound device, using NullAudio, which
 * records what would have been played or stopped. Each test writes small sound files into its own
 * folder and makes that the resource root, then drives sources in a scene. Playback time passes
 * only as the scene's frames run. Back end, root and master volume are shared by the process, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/NullAudio.h"
#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "support/TestScene.h"

namespace crusher {
namespace {

// A mono 16-bit PCM file of `samples` samples at 8000 Hz.
std::string Wav(std::uint32_t samples) {
    std::string out;
    // WAV numbers are stored lowest byte first: 8000, hex 1F40, becomes 40 1F 00 00.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    out += "RIFF";
    // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then 2 per sample.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // samples per second
    // Bytes per second, 8000 samples of 2 bytes. The next two fields are the bytes per sample
    // frame and the bits per sample, and all must agree.
    u32(16000);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    out.append(samples * 2, '\0');
    return out;
}

struct AudioTest : ::testing::Test {
    void SetUp() override {
        RegisterPlatformTypes();
        // The test's name is part of the folder, so different tests running at the same time do
        // not share or delete each other's files.
        root =
            std::filesystem::temp_directory_path() /
            ("crusher-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "Audio");
        // 4000 samples at 8000 Hz last 0.5 s, the length the tests count on. Each stream is a
        // temporary that closes at the end of its statement, so the files are complete before
        // anything loads them.
        std::ofstream(root / "Audio/Click.wav", std::ios::binary) << Wav(4000);
        std::ofstream(root / "Audio/Broken.wav", std::ios::binary) << "RIFF? no";
        // Only the opening mark of an Ogg file, which is enough because loading does not decode
        // it.
        std::ofstream(root / "Audio/Theme.ogg", std::ios::binary) << "OggS";
        Resources::SetRoot(root);
        audio = NullAudio::Install();
    }
    // Runs before the members are destroyed, so the scene and its sources still exist when the
    // back end is taken away.
    void TearDown() override {
        AudioListener::volume(1.0f);
        AudioBackend::Use(nullptr);
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        std::filesystem::remove_all(root);
    }
    AudioSource& MakeSource() { return scene.CreateObject("Sound").AddComponent<AudioSource>(); }

    std::filesystem::path root;
    std::shared_ptr<NullAudio> audio;
    Scene scene;
};

TEST_F(AudioTest, ClipsLoadByPathWithTheirLength) {
    const Ref<AudioClip> click = AudioClip::Load("Audio/Click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_FLOAT_EQ(click->length(), 0.5f);
    EXPECT_EQ(AudioClip::Load("Audio/Click").get(), click.get()) << "cached";
    const Ref<AudioClip> theme = AudioClip::Load("Audio/Theme");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->length(), 0.0f) << "unknown until the mixer decodes it";
    EXPECT_FALSE(AudioClip::Load("Audio/Missing"));

    // Captured only from here, so the count below covers the broken file alone and not the missing
    // one.
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("Audio/Broken"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors().front().find("Audio/Broken.wav: /: not a readable WAV file"), std::string::npos)
        << log.errors().front();
}

TEST_F(AudioTest, OneShotsOverlapAndLeaveTheMainClipPlaying) {
    AudioSource& source = MakeSource();
    AudioClip* click = AudioClip::Load("Audio/Click").get();
    source.clip(click);
    source.volume(0.5f);
    ASSERT_TRUE(source.Play());
    EXPECT_TRUE(source.PlayOneShot(click, 0.5f));
    EXPECT_TRUE(source.PlayOneShot(click));
    ASSERT_EQ(audio->played.size(), 3u);
    EXPECT_FALSE(audio->played[0].oneShot);
    EXPECT_TRUE(audio->played[1].oneShot);
    // The source's volume times the shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio->played[1].volume, 0.25f);
    EXPECT_EQ(audio->CountOf("Audio/Click"), 3);
    EXPECT_TRUE(audio->stopped.empty()) << "one-shots stop nothing";
    EXPECT_TRUE(source.isPlaying());

    // The main clip ends with its length; a looping one goes on.
    test::RunFor(scene, 0.6f);
    EXPECT_FALSE(source.isPlaying());
    source.loop(true);
    source.Play();
    test::RunFor(scene, 2.0f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DisabledOrHiddenSourcesPlayNothing) {
    AudioSource& source = MakeSource();
    AudioClip* click = AudioClip::Load("Audio/Click").get();
    source.clip(click);
    source.loop(true);
    source.Play();
    source.enabled(false);
    EXPECT_FALSE(source.isPlaying()) << "switching a source off stops it";
    EXPECT_EQ(audio->stopped.size(), 1u);
    EXPECT_FALSE(source.PlayOneShot(click));
    EXPECT_FALSE(source.Play());
    // Switching the source on again does not resume the clip, although it loops: the play count at
    // the end is still 1.
    source.enabled(true);
    // The source itself is enabled now, so only its inactive object can be the reason for the
    // refusal.
    source.sceneObject().SetActive(false);
    EXPECT_FALSE(source.PlayOneShot(click));
    EXPECT_FALSE(source.PlayOneShot(nullptr));
    EXPECT_EQ(audio->played.size(), 1u);
}

TEST_F(AudioTest, MasterVolumeIsClampedAndReachesTheBackEnd) {
    AudioListener::volume(0.0f);
    EXPECT_EQ(audio->masterVolume, 0.0f);
    AudioListener::volume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::volume(-1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The volume is 0 at this point, so a back end starting at full volume would be noticed.
    EXPECT_EQ(NullAudio::Install()->masterVolume, 0.0f) << "a new back end starts at the game's volume";
}

TEST_F(AudioTest, SourcesFromFilesNameTheirClips) {
    const Json good = Json::parse(
        R"({"components": [{"type": "AudioSource", "clip": "Audio/Click", "volume": 0.8, "playOnAwake": true}]})");
    // Instantiating wakes the component, and playOnAwake then plays the clip without a call to
    // Play.
    SceneObject& object = scene.Instantiate(*Template::Parse(good, "Templates/Sound.json"));
    const AudioSource* source = object.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    const AudioClip* clip = source->clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Click");
    ASSERT_EQ(audio->played.size(), 1u) << "played on waking";
    EXPECT_FLOAT_EQ(audio->played[0].volume, 0.8f);

    const Json bad = Json::parse(R"({"components": [{"type": "AudioSource", "clip": "Audio/Clik"}]})");
    try {
        // The misspelt clip must already fail while the template is parsed, before any object is
        // made, and the error must give its place within the file.
        Template::Parse(bad, "Templates/Bad.json");
        ADD_FAILURE() << "a missing sound was accepted";
    } catch (const LoadError& error) {
        EXPECT_NE(
            std::string(error.what()).find("/components/0/clip: there is no readable sound \"Audio/Clik\""),
            std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace crusher
