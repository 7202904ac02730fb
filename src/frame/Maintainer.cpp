/*
 * Applies the run settings and the saved switches to the scene, and reacts to language changes and
 * low memory. Awake registers callbacks that run when Global's vibration or sound setting is
 * written, and Start shows the saved values for the first time. The vibration button therefore
 * only writes the setting; the callback then updates the tint and the flag that the pulses check.
 * The connectivity check is a coroutine that calls its action once on whichever path it ends.
 */
#include "frame/Maintainer.h"

#include "audio/AudioListener.h"
#include "core/RunSettings.h"
#include "device/Device.h"
#include "device/Haptics.h"
#include "frame/LanguageSetterImage.h"
#include "frame/LanguageSetterText.h"
#include "frame/UtilScript.h"
#include "input/Input.h"
#include "io/Network.h"
#include "io/WebRequest.h"
#include "services/ManagerSound.h"
#include "ui/Image.h"

namespace crusher {

namespace {
Color SwitchTint(bool on) {
    return on ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Global::halfOpacityColor();
}
}  // namespace

void Maintainer::Awake() {
    // The base class must run first, since the next line relies on it having settled which
    // maintainer is registered. A duplicate returns there and touches neither the run settings nor
    // the callbacks.
    Singleton::Awake();
    if (Instance().get() != this) return;  // a second maintainer removes itself
    RunSettings::targetFrameRate(60);
    RunSettings::runInBackground(true);
    Input::multiTouchEnabled(true);
    RunSettings::sleepTimeout(RunSettings::kNeverSleep);
    if (UseCameraFovAdapter) {
        for (const CameraSet& set : SelectedCameras) set.Apply();
    }
    // Asked once and kept; Vibrate and VibrateContinuous rely on this answer.
    isVibrationSupporting = Haptics::Current().hasVibrator();
    // Every write of the two settings refreshes the scene's switches, whichever maintainer that is.
    Global::SetSwitchRefresh(
        [] {
            // The maintainer is looked up at each call and not captured, so a callback that
            // outlives this object finds the current one or does nothing.
            if (const Ref<Maintainer> m = Instance()) m->UpdateSwitchVibration();
        },
        [] {
            if (const Ref<Maintainer> m = Instance()) m->UpdateSwitchSound();
        });
}

void Maintainer::Start() {
    // Low-memory warnings are acted on only from here until OnDestroy clears the flag.
    lowMemorySubscribed_ = true;
    SetElements();
}

void Maintainer::OnDestroy() {
    // A duplicate that removed itself leaves the registered maintainer alone.
    if (const Ref<Maintainer> registered = Instance(); registered && registered.get() == this) {
        lowMemorySubscribed_ = false;
    }
}

void Maintainer::OnLowMemory() {
    if (lowMemorySubscribed_) OnLowMemoryDetected();
}

void Maintainer::SetElements() {
    UpdateSwitchVibration();
    // UpdateSwitchSound also sets the listener's volume, so with no sound image the volume is left
    // alone here.
    if (soundImage) UpdateSwitchSound();
    Loading(false);
}

void Maintainer::UpdateSwitchVibration() {
    // Only 1 counts as on. The flag is updated even when the scene has no image for the switch.
    const bool on = Global::vibration() == 1;
    if (vibrationImage) vibrationImage->color(SwitchTint(on));
    isVibrationON = on;
}

void Maintainer::UpdateSwitchSound() {
    const bool on = Global::sound() == 1;
    if (soundImage) soundImage->color(SwitchTint(on));
    // Sound off is a listener volume of zero, whether or not there is an image to tint.
    AudioListener::volume(on ? 1.0f : 0.0f);
}

void Maintainer::SwitchVibrate() {
    // No refresh is called here: writing the setting triggers the callback from Awake.
    Global::vibration(Global::vibration() == 0 ? 1 : 0);
}

void Maintainer::SwitchSound() {
    // The sound manager makes the change; without one the button does nothing.
    if (const Ref<ManagerSound> sound = ManagerSound::Instance()) sound->ChangeSoundState();
}

void Maintainer::Vibrate(bool isLow) {
    if (!isVibrationSupporting || !isVibrationON) return;
    Haptics::Current().Vibrate(isLow ? kLowPulseMs : kHighPulseMs);
}

void Maintainer::VibrateContinuous(bool setActive) {
    if (!isVibrationSupporting || !isVibrationON) return;
    // Any earlier loop is stopped first, so two calls with true leave one loop running and not
    // two.
    StopRoutine(vibrateRoutine);
    if (setActive) vibrateRoutine = StartRoutine(VibrateRoutine());
}

// The loop has no end of its own and runs until VibrateContinuous stops it or its owner goes. It
// waits before it pulses, so the first pulse comes one delay after the start.
TimedRoutine Maintainer::VibrateRoutine() {
    while (true) {
        co_await vibrateContinuousDelay;
        Haptics::Current().Vibrate(kLowPulseMs);
    }
}

void Maintainer::Loading(bool willOpen) {
    if (loadingPopup) loadingPopup->SetActive(willOpen);
}

// `action` is taken by value so that it lives in the coroutine across the wait. It must not be
// empty, as each path calls it.
TimedRoutine Maintainer::IsConnectedToInternet(std::function<void(bool)> action) {
    // The local check comes first, so a device without a network gets its answer at once, with no
    // request and no timeout.
    if (Network::reachability() == NetworkReachability::NotReachable) {
        UtilScript::Log(logTag, "Internet Check: offline (no network)");
        action(false);
        co_return;
    }
    const std::vector<std::string>& urls = Global::netCheckURLs();
    if (urls.empty()) {
        UtilScript::Log(logTag, "Internet Check: offline (no check address)");
        action(false);
        co_return;
    }
    // The request belongs to the coroutine, which keeps the reference used by the wait below valid
    // while suspended. Only the first address is tried.
    const std::unique_ptr<WebRequest> request = WebRequest::Get(urls.front(), netCheckTimeoutMs);
    WebRequest& pending = *request;
    co_await WaitUntil{[&pending] { return pending.Poll(); }};
    if (!request->error().empty()) {
        UtilScript::Log(logTag, "Internet Check: offline (" + request->error() + ")");
        action(false);
    } else if (request->responseCode() != 204) {
        // A captive portal answers with its own page: a network, but no internet.
        UtilScript::Log(logTag, "Internet Check: offline (answered " +
                                    std::to_string(request->responseCode()) + " instead of 204)");
        action(false);
    } else {
        UtilScript::Log(logTag, "Internet Check: online");
        action(true);
    }
}

void Maintainer::LanguageChanged(std::string_view changedLanguage) {
    UtilScript::Log(logTag, "Language Changed To: " + std::string(changedLanguage));
    // Setters with an empty key return at once, so labels that were given a text of their own keep
    // it.
    for (LanguageSetterText* setter : scene().FindObjectsOfType<LanguageSetterText>(true)) setter->Set();
    for (LanguageSetterImage* setter : scene().FindObjectsOfType<LanguageSetterImage>(true)) setter->Set();
}

void Maintainer::OnLowMemoryDetected() {
    UtilScript::Log(logTag, "Low Memory Detected");
    UtilScript::ClearRAM();
    // Skipped at level 0, so repeated warnings do not set the same level again.
    if (Global::lowerQualityOnLowMemory() && Device::Current().qualityLevel() != 0)
        UtilScript::SetQualityLevel(0);
}

void Maintainer::Reflect(TypeBuilder<Maintainer>& type) {
    // Vibrate needs an argument, so "VibrateLow" is registered as a lambda that supplies it and
    // always gives the short pulse.
    type.Field("vibrationImage", &Maintainer::vibrationImage)
        .Field("soundImage", &Maintainer::soundImage)
        .Field("loadingPopup", &Maintainer::loadingPopup)
        .Field("UseCameraFovAdapter", &Maintainer::UseCameraFovAdapter)
        .Field("SelectedCameras", &Maintainer::SelectedCameras)
        .Field("netCheckTimeoutMs", &Maintainer::netCheckTimeoutMs)
        .Method("SwitchSound", &Maintainer::SwitchSound)
        .Method("SwitchVibrate", &Maintainer::SwitchVibrate)
        .Method("VibrateLow", [](Maintainer& m) { m.Vibrate(true); });
}

}  // namespace crusher
