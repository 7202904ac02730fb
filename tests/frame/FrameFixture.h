#pragma once
// A scene for the application frame and its services: a fresh saved state (temporary profile, fake
// device), a vibrator that records its pulses, the recording audio back end, scripted input, and every
// process-wide state of the frame forgotten before and after.

#include <memory>

#include "app/GameTypes.h"
#include "audio/AudioBackend.h"
#include "audio/AudioListener.h"
#include "audio/NullAudio.h"
#include "core/RunSettings.h"
#include "core/Scene.h"
#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "frame/Language.h"
#include "frame/SavedStateFixture.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "io/Network.h"
#include "sdk/FacebookSdk.h"
#include "sdk/GameAnalyticsSdk.h"
#include "sdk/VeltoSdk.h"
#include "services/ManagerSwipe.h"
#include "support/TestScene.h"

namespace crusher::test {

inline void ForgetFrameState() {
    Language::ResetForTests();
    ManagerSwipe::ResetForTests();
    VeltoSdk::Instance().Reset();
    FacebookSdk::Reset();
    GameAnalyticsSdk::Reset();
    RunSettings::Reset();
    Network::OverrideReachability(std::nullopt);
    Input::multiTouchEnabled(false);
}

class FrameTest : public SavedStateTest {
  protected:
    FrameTest() {
        RegisterGameTypes();
        ForgetFrameState();
    }
    ~FrameTest() override {
        ForgetFrameState();
        AudioListener::volume(1.0f);
        AudioBackend::Use(nullptr);
        Input::SetBackend(nullptr);
        Haptics::Install(nullptr);
    }

    FakeHaptics& haptics = Haptics::Install(std::make_unique<FakeHaptics>());
    std::shared_ptr<NullAudio> audio = NullAudio::Install();
    std::shared_ptr<ScriptedInput> input = ScriptedInput::Install();
    Scene scene;
};

}  // namespace crusher::test
