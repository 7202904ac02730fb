#pragma once
// The scene's application-level behaviour: run settings and tall-phone cameras on creation; the sound
// and vibration switches (shown before the first frame, saved through Global); vibration pulses; the
// loading popup; the connectivity check; the low-memory reaction; and the refresh of every localised
// element after a language switch. Reached through Maintainer::Instance().

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TypeRegistry.h"
#include "frame/CameraSet.h"
#include "frame/Global.h"
#include "frame/Singleton.h"

namespace crusher {

class Image;

class Maintainer : public Singleton<Maintainer> {
  public:
    static constexpr const char* logTag = "Maintainer";
    static constexpr int kLowPulseMs = 100;
    static constexpr int kHighPulseMs = 200;

    void SetElements();
    void UpdateSwitchVibration();
    void UpdateSwitchSound();
    // The settings buttons.
    void SwitchVibrate();
    void SwitchSound();
    void Vibrate(bool isLow);
    void VibrateContinuous(bool setActive);
    void Loading(bool willOpen);
    // A routine for the caller to start; it reports once through `action` whether the internet answers:
    // true only when the check endpoint answers 204. A captive portal's page or redirect is offline.
    TimedRoutine IsConnectedToInternet(std::function<void(bool)> action);
    // Called by Language after every switch: refreshes every localised element, inactive ones included.
    void LanguageChanged(std::string_view changedLanguage);
    static void OnLowMemoryDetected();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnLowMemory() override;
    static void Reflect(TypeBuilder<Maintainer>& type);

    bool isVibrationSupporting = false;
    bool isVibrationON = false;
    Ref<Image> vibrationImage;
    Ref<Image> soundImage;
    Ref<SceneObject> loadingPopup;
    RoutineHandle vibrateRoutine;
    bool UseCameraFovAdapter = false;
    std::vector<CameraSet> SelectedCameras;
    // Time a connectivity check may take in all.
    int netCheckTimeoutMs = 10000;

  private:
    TimedRoutine VibrateRoutine();

    WaitForSeconds vibrateContinuousDelay{Global::continuousVibrateMS};
    bool lowMemorySubscribed_ = false;
};

}  // namespace crusher
