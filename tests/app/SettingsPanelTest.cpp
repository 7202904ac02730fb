/*
 * Plays through the settings panel of the loaded main scene by object name: every click is
 * followed by one frame, after which labels, switch colours and the global settings are read. The
 * first session makes its choices. Then the preference store is closed, the in-memory state is
 * reset and the scene is loaded again, so what the second session shows has to come from the saved
 * profile.
 */
#include <gtest/gtest.h>

#include "app/GameSceneFixture.h"
#include "audio/AudioListener.h"
#include "audio/NullAudio.h"
#include "frame/Language.h"
#include "frame/Maintainer.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

namespace crusher {
namespace {

// The settings panel of the real main scene, clicked as a player would.
class SettingsPanelTest : public test::GameSceneTest {
  protected:
    SettingsPanelTest() { Language::ResetForTests(); }
    // Language, listener volume and audio backend are process-wide; a muted listener or Turkish
    // texts would otherwise carry over into the next test.
    ~SettingsPanelTest() override {
        Language::ResetForTests();
        AudioListener::volume(1.0f);
        AudioBackend::Use(nullptr);
    }
    // By name, inactive objects included (Scene::Find sees active ones only).
    SceneObject* Named(const char* name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name) return object.get();
        }
        return nullptr;
    }
    bool Shown(const char* name) {
        SceneObject* object = Named(name);
        return object && object->activeSelf();
    }
    void Click(const char* name) {
        SceneObject* object = Named(name);
        // A failed ASSERT returns from Click alone: the failure is recorded, but the test body
        // goes on to its next step.
        ASSERT_TRUE(object) << name;
        ASSERT_TRUE(object->GetComponent<Button>()->Click()) << name << " is not clickable";
        Frame();
    }
    std::string Text(const char* name) {
        SceneObject* object = Named(name);
        const TextLabel* label = object ? object->GetComponent<TextLabel>() : nullptr;
        // A missing label gives a text such as "(no label Title)", so the comparison fails with
        // the name in it instead of crashing on null.
        return label ? label->text() : "(no label " + std::string(name) + ")";
    }

    // Transparent black when the switch or its image is missing, which no expectation matches.
    Color SwitchColour(const char* name) {
        SceneObject* object = Named(name);
        const Image* image = object ? object->GetComponent<Image>() : nullptr;
        return image ? image->color() : Color(0.0f, 0.0f, 0.0f, 0.0f);
    }

    std::shared_ptr<NullAudio> audio = NullAudio::Install();
};

TEST_F(SettingsPanelTest, TheChoicesWorkAndComeBackAtTheNextStart) {
    Start();
    Frame();
    EXPECT_EQ(Text("Title"), "INCOME") << "the first HUD title, in English";
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(Shown("LoadingPopup"));

    Click("SettingsButton");
    EXPECT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(audio->CountOf("Audio/Click"), 1) << "buttons click";
    EXPECT_EQ(Text("SettingsTitle"), "Settings");

    Click("SoundSwitch");
    EXPECT_EQ(Global::sound(), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    Click("VibrationSwitch");
    EXPECT_EQ(Global::vibration(), 1);
    Click("TurkishButton");
    EXPECT_EQ(Text("SettingsTitle"), "Ayarlar");
    EXPECT_EQ(Text("Title"), "GELİR");
    EXPECT_EQ(Global::language(), "tr");
    Click("CloseButton");
    EXPECT_FALSE(Shown("SettingsPanel"));

    // The next start: the same profile, a fresh process state.
    PreferenceStore::Close();
    // Without these resets the muted sound and the Turkish texts could survive in memory, and the
    // checks below would pass even if nothing had been saved.
    Global::ResetForTests();
    Language::ResetForTests();
    host.Load();
    Frame();
    EXPECT_EQ(Text("Title"), "GELİR");
    EXPECT_EQ(Global::sound(), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // Sound is 0, so its switch is drawn at half alpha; vibration is 1, so its switch is opaque.
    EXPECT_EQ(SwitchColour("SoundSwitch"), Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(SwitchColour("VibrationSwitch"), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace crusher
