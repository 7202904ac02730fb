/*
 * Follows the Maintainer from its creation step through the first frame to the player's switches.
 * Activating its object applies the run settings and adapts the cameras; the first Tick shows the
 * stored sound and vibration settings, hides the loading popup and starts listening for low
 * memory. Tests therefore fill the fields while the object is inactive, activate it, and tick
 * before they use the switches. Settings travel through Global into the preference store, while
 * pulses and quality changes land in the fakes.
 */
#include "frame/Maintainer.h"

#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "frame/FrameFixture.h"
#include "io/PreferenceStore.h"
#include "render/Camera.h"
#include "services/ManagerSound.h"
#include "ui/Image.h"

namespace crusher {
namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDimmed{1.0f, 1.0f, 1.0f, 0.5f};

class MaintainerTest : public test::FrameTest {
  protected:
    // A maintainer with both switch images and a loading popup, as the main scene has it.
    Maintainer& MakeMaintainer() { return MakeMaintainer(scene); }
    // Takes the scene as an argument so that a test can build a second maintainer in a scene of
    // its own, as the restart test does.
    Maintainer& MakeMaintainer(Scene& into) {
        SceneObject& object = into.CreateObject("Maintainer");
        object.SetActive(false);  // fields first, then the creation step
        auto& maintainer = object.AddComponent<Maintainer>();
        maintainer.soundImage = Ref<Image>(&into.CreateObject("SoundSwitch").AddComponent<Image>());
        maintainer.vibrationImage = Ref<Image>(&into.CreateObject("VibrationSwitch").AddComponent<Image>());
        popup = &into.CreateObject("Loading");
        maintainer.loadingPopup = Ref<SceneObject>(popup);
        object.SetActive(true);
        return maintainer;
    }
    // Builds the sound manager that SwitchSound needs. Without one in the scene the switch leaves
    // the setting as it is, as the last test shows.
    static ManagerSound& MakeSound(Scene& scene) {
        SceneObject& object = scene.CreateObject("Sound");
        auto& source = object.AddComponent<AudioSource>();
        auto& sound = object.AddComponent<ManagerSound>();
        sound.soundSource = Ref<AudioSource>(&source);
        sound.clipClick = AudioClip::Load("Audio/Click");
        return sound;
    }

    // Belongs to the maintainer made last and is usable only as long as that maintainer's scene
    // lives.
    SceneObject* popup = nullptr;
};

TEST_F(MaintainerTest, AFreshInstallShowsVibrationOffAndSoundOnFromTheFirstFrame) {
    Maintainer& maintainer = MakeMaintainer();
    EXPECT_EQ(RunSettings::targetFrameRate(), 60);
    EXPECT_TRUE(RunSettings::runInBackground());
    EXPECT_EQ(RunSettings::sleepTimeout(), RunSettings::kNeverSleep);
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_TRUE(maintainer.isVibrationSupporting);
    // The device can vibrate, yet nothing happens: support is known from the creation step, while
    // the on state waits for the tick below.
    maintainer.Vibrate(true);
    EXPECT_TRUE(haptics.pulses.empty()) << "vibration is off until the first frame shows the setting";
    // An odd volume, so the 1.0 expected after the tick must have been set by the maintainer and
    // was not simply left over.
    AudioListener::volume(0.3f);

    scene.Tick(0.01f);
    EXPECT_EQ(maintainer.vibrationImage->color(), kDimmed);
    EXPECT_FALSE(maintainer.isVibrationON);
    EXPECT_EQ(maintainer.soundImage->color(), kWhite);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(popup->activeSelf()) << "the loading popup is hidden";
    maintainer.Vibrate(false);
    EXPECT_TRUE(haptics.pulses.empty());
}

TEST_F(MaintainerTest, SwitchVibrateTogglesTheStoredValueAndTheSwitch) {
    Maintainer& maintainer = MakeMaintainer();
    scene.Tick(0.01f);
    struct Case {
        int stored;
        int afterOne;
    };
    // The stored 5 shows that the toggle does not calculate 1 - value, which would give -4. It is
    // switched to 0 just as 1 is.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{5, 0}}) {
        Global::vibration(c.stored);
        maintainer.SwitchVibrate();
        EXPECT_EQ(Global::vibration(), c.afterOne) << "stored " << c.stored;
        EXPECT_EQ(maintainer.isVibrationON, c.afterOne == 1);
        EXPECT_EQ(maintainer.vibrationImage->color(), c.afterOne == 1 ? kWhite : kDimmed);
    }
    Global::vibration(0);
    maintainer.SwitchVibrate();
    maintainer.SwitchVibrate();
    EXPECT_EQ(Global::vibration(), 0) << "twice is back where it began";
}

TEST_F(MaintainerTest, PulsesOnlyWithAVibratorAndVibrationOn) {
    struct Case {
        const char* name;
        bool vibrator;
        int setting;
        std::vector<int> pulses;
    };
    // Vibrate(true) gives the 100 pulse and Vibrate(false) the 200 one. Only a stored 1 counts as
    // on here, so 2 is silent although it is not zero.
    const Case cases[] = {
        {"on", true, 1, {100, 200}},
        {"switched off", true, 0, {}},
        {"stored 2 is off", true, 2, {}},
        {"no vibrator", false, 1, {}},
    };
    for (const Case& c : cases) {
        // Each row gets its own scene and a maintainer created after the vibrator and the setting
        // are in place. This maintainer has no images or popup, so the first frame must cope with
        // empty references.
        Scene own;
        haptics.vibrator = c.vibrator;
        haptics.pulses.clear();
        Global::vibration(c.setting);
        auto& maintainer = own.CreateObject("Maintainer").AddComponent<Maintainer>();
        own.Tick(0.01f);
        maintainer.Vibrate(true);
        maintainer.Vibrate(false);
        EXPECT_EQ(haptics.pulses, c.pulses) << c.name;
    }
}

TEST_F(MaintainerTest, ContinuousVibrationPulsesEveryQuarterSecondOnceStartedTwice) {
    Global::vibration(1);
    Maintainer& maintainer = MakeMaintainer();
    scene.Tick(0.01f);
    maintainer.VibrateContinuous(true);
    maintainer.VibrateContinuous(true);
    test::RunFor(scene, 0.2f);
    EXPECT_TRUE(haptics.pulses.empty()) << "the first pulse comes after the first wait";
    // The two runs add up to 1.05 seconds, so waits of 0.25 end at 0.25, 0.5, 0.75 and 1.0: four
    // pulses. A second routine would have made it eight.
    test::RunFor(scene, 0.85f);
    EXPECT_EQ(haptics.pulses, (std::vector<int>{100, 100, 100, 100})) << "one routine, not two";
    maintainer.VibrateContinuous(false);
    test::RunFor(scene, 1.0f);
    EXPECT_EQ(haptics.pulses.size(), 4u);

    // Switched off, a start does nothing, and so does a stop.
    maintainer.SwitchVibrate();
    // Vibration has just been switched off, so the start must be ignored and the count must stay
    // at the four pulses from before.
    maintainer.VibrateContinuous(true);
    test::RunFor(scene, 1.0f);
    EXPECT_EQ(haptics.pulses.size(), 4u);
}

TEST_F(MaintainerTest, SettingsSurviveARestart) {
    {
        // The inner block ends the first scene, and its maintainer with it, before the second one
        // is built.
        Scene first;
        MakeMaintainer(first);
        ManagerSound& sound = MakeSound(first);
        first.Tick(0.01f);
        // Both settings move away from their defaults, sound from 1 to 0 and vibration from 0 to
        // 1. A restart that fell back to the defaults would fail on both.
        Maintainer::Instance()->SwitchSound();
        Maintainer::Instance()->SwitchVibrate();
        EXPECT_FALSE(sound.soundSource->enabled());
    }
    // Closes the store so that the second maintainer starts from what was saved.
    PreferenceStore::Close();
    Scene restarted;
    Maintainer& maintainer = MakeMaintainer(restarted);
    AudioSource& source = *MakeSound(restarted).soundSource;
    // The sound manager is created after the maintainer, and this tick is what applies the stored
    // setting to its source.
    restarted.Tick(0.01f);
    EXPECT_EQ(Global::sound(), 0);
    EXPECT_EQ(maintainer.soundImage->color(), kDimmed);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(source.enabled());
    EXPECT_EQ(maintainer.vibrationImage->color(), kWhite);
    EXPECT_TRUE(maintainer.isVibrationON);
}

// One screen and camera setup with the values expected afterwards. An orthographic camera changes
// its size and a perspective one its field of view; the other value must stay put.
struct CameraCase {
    const char* name;
    int width;
    int height;
    bool orthographic;
    float match;
    float expectedSize;  // from 10
    float expectedFov;   // from 40
    friend void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }
};

class CameraAdaptationTest : public MaintainerTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraAdaptationTest, AdaptsOnlyTallPhones) {
    const CameraCase& c = GetParam();
    device.width = c.width;
    device.height = c.height;
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.orthographic(c.orthographic);
    camera.orthographicSize(10.0f);
    camera.fieldOfView(40.0f);
    SceneObject& object = scene.CreateObject("Maintainer");
    object.SetActive(false);
    auto& maintainer = object.AddComponent<Maintainer>();
    maintainer.UseCameraFovAdapter = true;
    CameraSet set;
    set.camera = Ref<Camera>(&camera);
    set.isOrthographic = c.orthographic;
    set.ReferenceResolution = {1080.0f, 1920.0f};
    set.MatchWidthOrHeight = c.match;
    set.OverYFov = 55.0f;
    maintainer.SelectedCameras = {set};
    // Activation is the last step because the adaptation belongs to the creation step: no tick is
    // run before the camera is checked, so the screen and the camera set must be complete by now.
    object.SetActive(true);
    EXPECT_NEAR(camera.orthographicSize(), c.expectedSize, 1e-4f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), c.expectedFov);
}

// Match 0 follows the width, which equals the reference 1080, so the size stays 10. Match 1
// follows the height: 10 * 2340 / 1920 = 12.1875. Values outside 0 to 1 are clamped, so 3 acts as
// 1 and -1 as 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraAdaptationTest,
    ::testing::Values(CameraCase{"NotTall", 1080, 1920, true, 1.0f, 10.0f, 40.0f},
                      CameraCase{"TallPerspective", 1080, 2340, false, 1.0f, 10.0f, 55.0f},
                      CameraCase{"TallFollowWidth", 1080, 2340, true, 0.0f, 10.0f, 40.0f},
                      CameraCase{"TallFollowHeight", 1080, 2340, true, 1.0f, 12.1875f, 40.0f},
                      CameraCase{"MatchAboveOneIsOne", 1080, 2340, true, 3.0f, 12.1875f, 40.0f},
                      CameraCase{"MatchBelowZeroIsZero", 1080, 2340, true, -1.0f, 10.0f, 40.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MaintainerTest, LowMemoryClearsAssetsAndLowersQualityOnceSubscribed) {
    // Lowering the quality on a low memory notice has its own switch, apart from the one that
    // lowers the resolution at startup.
    Global::ResetForTests({.lowerResolutionOnLowMemoryDevice = false, .lowerQualityOnLowMemory = true});
    MakeMaintainer();
    // Puts a known quality in place after creation, so the 0 at the end can be told from an
    // untouched value.
    device.quality = 1;
    scene.SendLowMemory();
    EXPECT_FALSE(log.Contains("#Maintainer: Low Memory Detected")) << "not listening before the first frame";
    scene.Tick(0.01f);
    scene.SendLowMemory();
    EXPECT_TRUE(log.Contains("#Maintainer: Low Memory Detected"));
    EXPECT_EQ(device.quality, 0);
}

TEST_F(MaintainerTest, ASwitchWithoutASoundManagerDoesNothing) {
    Maintainer& maintainer = MakeMaintainer();
    scene.Tick(0.01f);
    maintainer.SwitchSound();
    // The default is still stored: the switch gives up before it writes, so the setting and the
    // audible state cannot drift apart.
    EXPECT_EQ(Global::sound(), 1);
}

}  // namespace
}  // namespace crusher
