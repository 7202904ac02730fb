#pragma once
// Process-wide state of the game and its application frame, in three kinds:
//  - saved properties, read and written through SecuredPrefs at every use (no copy is kept);
//  - settings with start-up defaults that other parts read (ad pacing, languages, tints, scales);
//  - the device classification (tall phone, tablet, low memory), worked out once, at the first use of any
//    member, which may also lower the resolution and sets the rendering quality.
// This class owns the preference keys: callers name a property, never a key. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MathTypes.h"
#include "core/Ref.h"
#include "device/WallClock.h"

namespace crusher {

class GlobalScriptableObject;

class Global {
  public:
    static constexpr const char* logTag = "Global";
    static constexpr int overYMaxMemoryLimit = 1256;
    static constexpr float lowMemoryDeviceNegMultiplier = 1.4f;
    static constexpr int rcHardcodeWait = 8;
    static constexpr float continuousVibrateMS = 0.25f;

    // ---- saved properties ----
    static int level();
    static void level(int value);
    static int money();
    static void money(int value);
    static int incomeLevel();
    static void incomeLevel(int value);
    static int speedLevel();
    static void speedLevel(int value);
    // Whether a level was ever stored (the properties read 1 when not).
    static bool hasIncomeLevel();
    static bool hasSpeedLevel();
    // 1 is on, any other value off. Setting it refreshes the maintainer's switch.
    static int vibration();
    static void vibration(int value);
    static int sound();
    static void sound(int value);
    // A language code; setting it also copies it into tempLanguage.
    static std::string language();
    static void language(std::string_view value);
    static bool canShowAd();

    // The configuration asset "GlobalData", loaded at first use and again once the loader dropped it;
    // empty when it cannot be loaded.
    static Ref<GlobalScriptableObject> globalScriptableObject();
    static void globalScriptableObject(Ref<GlobalScriptableObject> value);

    // ---- settings and the device classification ----
    static bool isOverYPhone();
    static bool isTablet();
    static const std::string& defaultLanguage();
    static const std::string& tempLanguage();
    static float overYResolutionIncreaseRatio();
    static bool isLowMemoryDevice();
    static bool lowerResolutionOnLowMemoryDevice();
    static bool lowerQualityOnLowMemory();
    static int screenWidth();
    static int screenHeight();
    // The screen as the device had it before any lowering of the resolution: the physical size of the
    // device is judged from these against its dpi.
    static int nativeScreenWidth();
    static int nativeScreenHeight();
    // A low-end device right now: battery under 20 %, under 1000 MB of memory, a single processor or
    // under 100 MB of graphics memory (what the device cannot tell counts as fine).
    static bool isLowDevice();
    static const std::vector<std::string>& adKeywords();
    static const std::vector<std::string>& adTestDevices();
    static const std::string& rcCrossPromote();
    static const std::string& platform();
    static int adPerGame();
    static void adPerGame(int value);
    static float minInterstitialAdSeconds();
    static void minInterstitialAdSeconds(float value);
    static WallClock::LocalTime lastInterstitialShownDate();
    static void lastInterstitialShownDate(WallClock::LocalTime value);
    static const std::vector<std::string>& languages();
    static const std::vector<std::string>& netCheckURLs();
    // The connectivity check asks the first; a build or a test may point it elsewhere.
    static void netCheckURLs(std::vector<std::string> value);
    static Color halfOpacityColor();
    static float popScaleDown();
    static int gameCount();
    static void gameCount(int value);

    // The maintainer refreshes its switches after every write of vibration or sound. It installs these
    // refreshes (each finds the scene's maintainer and does nothing when there is none); until then the
    // writes refresh nothing.
    static void SetSwitchRefresh(std::function<void()> vibrationSwitch, std::function<void()> soundSwitch);

    // Tests only: forgets every non-saved value, so the next use initialises again (with the device
    // installed by then) under the given build switches.
    struct BuildSwitches {
        bool lowerResolutionOnLowMemoryDevice = false;
        bool lowerQualityOnLowMemory = false;
    };
    static void ResetForTests();
    static void ResetForTests(BuildSwitches switches);

  private:
    struct State;
    static std::optional<State>& Slot();
    static State& Get();
    static void Initialise(State& state);
};

}  // namespace crusher
