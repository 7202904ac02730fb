/*
 * Keeps the run's shared state in one lazily built object and maps named properties to stored
 * preferences. Get builds the state on first access and runs Initialise, which fills the defaults,
 * reads the device, may lower the resolution and then classifies the screen, in that order. Saved
 * integers go through ReadInt on reading and straight to SecuredPrefs on writing, while the other
 * settings live only in the state. The pending build switches and the refresh callbacks are held
 * outside the state, so clearing it does not touch them.
 */
#include "frame/Global.h"

#include <optional>

#include "device/Device.h"
#include "frame/DamagedValues.h"
#include "frame/GlobalScriptableObject.h"
#include "frame/InvariantNumber.h"
#include "frame/SecuredPrefs.h"
#include "frame/UtilScript.h"
#include "io/Resources.h"

namespace crusher {

// Values for one run, none of them saved from here. Initialise overwrites only some fields; the
// rest, such as adPerGame and popScaleDown, start from the values written here.
struct Global::State {
    std::string defaultLanguage;
    std::string tempLanguage;
    float overYResolutionIncreaseRatio = 0.47f;
    bool isOverYPhone = false;
    bool isTablet = false;
    bool isLowMemoryDevice = false;
    bool lowerResolutionOnLowMemoryDevice = false;
    bool lowerQualityOnLowMemory = false;
    int screenWidth = 0;
    int screenHeight = 0;
    int nativeScreenWidth = 0;
    int nativeScreenHeight = 0;
    std::vector<std::string> adKeywords;
    std::vector<std::string> adTestDevices;
    std::string rcCrossPromote;
    std::string platform;
    int adPerGame = 3;
    float minInterstitialAdSeconds = 40.0f;
    WallClock::LocalTime lastInterstitialShownDate{};
    std::vector<std::string> languages;
    std::vector<std::string> netCheckURLs;
    Color halfOpacityColor{1.0f, 1.0f, 1.0f, 0.5f};
    float popScaleDown = 0.85f;
    int gameCount = 0;
    Ref<GlobalScriptableObject> globalScriptableObject;
};

namespace {
// These texts name data already stored on players' devices: changing one makes the old value
// unreachable and the property falls back to its default.
constexpr const char* kLevelKey = "level";
constexpr const char* kMoneyKey = "money";
constexpr const char* kIncomeLevelKey = "incomeLevel";
constexpr const char* kSpeedLevelKey = "speedLevel";
constexpr const char* kVibrationKey = "vibration";
constexpr const char* kSoundKey = "sound";
constexpr const char* kLanguageKey = "lang";

struct Refreshes {
    std::function<void()> vibration;
    std::function<void()> sound;
};
Refreshes& SwitchRefresh() {
    static Refreshes refreshes;
    return refreshes;
}

// Read by Initialise; while nothing has been put in, both switches count as false.
std::optional<Global::BuildSwitches>& PendingSwitches() {
    static std::optional<Global::BuildSwitches> switches;
    return switches;
}

std::string Bool(bool value) {
    return InvariantNumber::Format(value);
}

// A saved int, or `fallback` when the key is missing. A stored text that is not a number is damaged: it
// is kept aside and reported before the caller's next write replaces it.
int ReadInt(const char* key, int fallback) {
    const std::string text = SecuredPrefs::GetString(key);
    if (const auto value = InvariantNumber::ParseInt(text)) return *value;
    // HasKey tells a value that was never stored, which is normal and silent, from one that is
    // there but does not parse.
    if (SecuredPrefs::HasKey(key))
        DamagedValues::Keep(key, SecuredPrefs::GetRowString(key), "not a whole number");
    return fallback;
}
}  // namespace

std::optional<Global::State>& Global::Slot() {
    static std::optional<State> state;
    return state;
}

Global::State& Global::Get() {
    auto& slot = Slot();
    if (!slot) {
        // The state exists before its steps run: the device checks read the screen size set by an earlier
        // step while initialisation is still under way.
        slot.emplace();
        Initialise(*slot);
    }
    return *slot;
}

void Global::Initialise(State& s) {
    const BuildSwitches switches = PendingSwitches().value_or(BuildSwitches{});
    s.lowerResolutionOnLowMemoryDevice = switches.lowerResolutionOnLowMemoryDevice;
    s.lowerQualityOnLowMemory = switches.lowerQualityOnLowMemory;
    s.adKeywords = {"game", "hypercasual", "xxx", "xxx", "xxx game"};
    s.adTestDevices = {
        "3F9A2C7E5B1D4086A7C2E9F0B3D58A61", "B72E4D19C0A86F35E1D7294B6AC03F8E",
        "0C5D8E2A7F41B93D6E0A15C8F72B4D96", "E41A7C3F09B2D85E6A1C4F7B3D9E0A25",
        "9D0B6F3A2E7C418D5B9A0E6C3F1D7B4A", "5A8E1C4D7B0F3A96E2D5C8B1F4A7E0",
        "C6F2A9E0D3B74C1A8E5F2B9D6C0A3E71",
    };
    // Starts at the present moment, so an interval measured from it counts from initialisation
    // when no ad has been shown.
    s.lastInterstitialShownDate = WallClock::LocalNow();
    s.languages = {"en", "tr"};
    s.netCheckURLs = {"https://clients3.google.com/generate_204",
                      "https://www.msftconnecttest.com/connecttest.txt"};

    Device& device = Device::Current();
    // Relies on the order of the list above: index 1 is Turkish and index 0 English, which serves
    // any other system language.
    s.defaultLanguage = device.systemLanguage() == "tr" ? s.languages[1] : s.languages[0];
    s.platform = "android";
    s.screenWidth = device.screenWidth();
    s.screenHeight = device.screenHeight();
    // Copied before the resolution may be lowered below, since these two must keep the original
    // size.
    s.nativeScreenWidth = s.screenWidth;
    s.nativeScreenHeight = s.screenHeight;

    s.isLowMemoryDevice = UtilScript::IsLowMemoryDevice();
    if (s.isLowMemoryDevice && s.lowerResolutionOnLowMemoryDevice) {
        // The fraction is cut off: 1080x2400 divided by 1.4 becomes 771x1714.
        const int width = static_cast<int>(static_cast<float>(s.screenWidth) / lowMemoryDeviceNegMultiplier);
        const int height =
            static_cast<int>(static_cast<float>(s.screenHeight) / lowMemoryDeviceNegMultiplier);
        device.SetResolution(width, height, true);
        // The state holds its own copy of the size, so it has to follow the device by hand; later
        // callers of screenWidth and screenHeight get this copy.
        s.screenWidth = width;
        s.screenHeight = height;
        UtilScript::Log(logTag, "Low Memory Device Detected. New Resolution Setting. Width: " +
                                    InvariantNumber::Format(width) +
                                    ", Height: " + InvariantNumber::Format(height));
        UtilScript::SetQualityLevel(0);
    } else if (device.qualityLevel() != 1) {
        // Reached also by a low-memory device whose resolution switch is off; a device already at
        // level 1 is left alone.
        UtilScript::SetQualityLevel(1);
    }

    // Both checks come after the resolution step, so that the state already holds the final size
    // when they run.
    s.isOverYPhone = UtilScript::IsOverYPhone();
    s.isTablet = UtilScript::IsTablet();
    UtilScript::Log(logTag, "Width: " + InvariantNumber::Format(s.screenWidth) +
                                ", Height: " + InvariantNumber::Format(s.screenHeight) + ", isOverYPhone: " +
                                Bool(s.isOverYPhone) + ", isTablet: " + Bool(s.isTablet) +
                                ", isLowMemoryDevice: " + Bool(s.isLowMemoryDevice));
}

void Global::ResetForTests() {
    ResetForTests(BuildSwitches{});
}

void Global::ResetForTests(BuildSwitches switches) {
    // The saved preferences and the installed refreshes stay; the new switches take effect when
    // the next use of Global calls Initialise.
    Slot().reset();
    PendingSwitches() = switches;
}

// ---- saved properties ----

// Every member initialises Global at its first use, the saved properties included.
int Global::level() {
    Get();
    return ReadInt(kLevelKey, 0);
}
void Global::level(int value) {
    Get();
    // Passed on as given, without a range check; the other integer setters do the same.
    SecuredPrefs::SetInt(kLevelKey, value);
}
int Global::money() {
    Get();
    return ReadInt(kMoneyKey, 0);
}
void Global::money(int value) {
    Get();
    SecuredPrefs::SetInt(kMoneyKey, value);
}
int Global::incomeLevel() {
    Get();
    return ReadInt(kIncomeLevelKey, 1);
}
void Global::incomeLevel(int value) {
    Get();
    SecuredPrefs::SetInt(kIncomeLevelKey, value);
}
int Global::speedLevel() {
    Get();
    return ReadInt(kSpeedLevelKey, 1);
}
void Global::speedLevel(int value) {
    Get();
    SecuredPrefs::SetInt(kSpeedLevelKey, value);
}
bool Global::hasIncomeLevel() {
    Get();
    return SecuredPrefs::HasKey(kIncomeLevelKey);
}
bool Global::hasSpeedLevel() {
    Get();
    return SecuredPrefs::HasKey(kSpeedLevelKey);
}
int Global::vibration() {
    Get();
    // Vibration is off until 1 is stored, whereas sound below starts on.
    return ReadInt(kVibrationKey, 0);
}
int Global::sound() {
    Get();
    return ReadInt(kSoundKey, 1);
}

void Global::vibration(int value) {
    Get();
    SecuredPrefs::SetInt(kVibrationKey, value);
    // Called after the write, so a refresh that reads the property sees the new value; an empty
    // function is skipped. The setter of sound works the same way.
    if (const auto& refresh = SwitchRefresh().vibration) refresh();
}

void Global::sound(int value) {
    Get();
    SecuredPrefs::SetInt(kSoundKey, value);
    if (const auto& refresh = SwitchRefresh().sound) refresh();
}

std::string Global::language() {
    // Until a language is stored, the one picked from the system at initialisation serves as the
    // answer.
    return SecuredPrefs::GetString(kLanguageKey, Get().defaultLanguage);
}

void Global::language(std::string_view value) {
    State& s = Get();
    SecuredPrefs::SetString(kLanguageKey, value);
    // Set only here, so it stays empty in a run until the language is first written.
    s.tempLanguage = std::string(value);
}

bool Global::canShowAd() {
    return Get().adPerGame != 0;
}

Ref<GlobalScriptableObject> Global::globalScriptableObject() {
    State& s = Get();
    // A failed load leaves the reference empty, so the next call tries again.
    if (!s.globalScriptableObject)
        s.globalScriptableObject = Resources::Load<GlobalScriptableObject>("GlobalData");
    return s.globalScriptableObject;
}

void Global::globalScriptableObject(Ref<GlobalScriptableObject> value) {
    Get().globalScriptableObject = value;
}

// ---- settings ----

bool Global::isOverYPhone() {
    return Get().isOverYPhone;
}
bool Global::isTablet() {
    return Get().isTablet;
}
const std::string& Global::defaultLanguage() {
    return Get().defaultLanguage;
}
// A reference into the state: it shows the next language write and must not be kept across
// ResetForTests.
const std::string& Global::tempLanguage() {
    return Get().tempLanguage;
}
float Global::overYResolutionIncreaseRatio() {
    return Get().overYResolutionIncreaseRatio;
}
bool Global::isLowMemoryDevice() {
    return Get().isLowMemoryDevice;
}
bool Global::lowerResolutionOnLowMemoryDevice() {
    return Get().lowerResolutionOnLowMemoryDevice;
}
bool Global::lowerQualityOnLowMemory() {
    return Get().lowerQualityOnLowMemory;
}
int Global::nativeScreenWidth() {
    return Get().nativeScreenWidth;
}

int Global::nativeScreenHeight() {
    return Get().nativeScreenHeight;
}

bool Global::isLowDevice() {
    // Asked afresh at each call and not kept in the state, because the battery level changes while
    // the game runs.
    const Device& device = Device::Current();
    // What the device cannot tell (-1) counts as fine.
    const int battery = device.batteryPercent(), processors = device.processorCount();
    const int graphics = device.graphicsMemoryMB();
    // The limits themselves pass: a battery at 20, two processors or 100 MB of graphics memory do
    // not make a device low, while 19, one or 99 does.
    return (battery >= 0 && battery < 20) || device.systemMemoryMB() < 1000 ||
           (processors >= 0 && processors < 2) || (graphics >= 0 && graphics < 100);
}

int Global::screenWidth() {
    return Get().screenWidth;
}
int Global::screenHeight() {
    return Get().screenHeight;
}
const std::vector<std::string>& Global::adKeywords() {
    return Get().adKeywords;
}
const std::vector<std::string>& Global::adTestDevices() {
    return Get().adTestDevices;
}
const std::string& Global::rcCrossPromote() {
    return Get().rcCrossPromote;
}
const std::string& Global::platform() {
    return Get().platform;
}
int Global::adPerGame() {
    return Get().adPerGame;
}
void Global::adPerGame(int value) {
    Get().adPerGame = value;
}
float Global::minInterstitialAdSeconds() {
    return Get().minInterstitialAdSeconds;
}
void Global::minInterstitialAdSeconds(float value) {
    Get().minInterstitialAdSeconds = value;
}
WallClock::LocalTime Global::lastInterstitialShownDate() {
    return Get().lastInterstitialShownDate;
}
void Global::lastInterstitialShownDate(WallClock::LocalTime value) {
    Get().lastInterstitialShownDate = value;
}
const std::vector<std::string>& Global::languages() {
    return Get().languages;
}
const std::vector<std::string>& Global::netCheckURLs() {
    return Get().netCheckURLs;
}
void Global::netCheckURLs(std::vector<std::string> value) {
    // Replaces the whole list, so references to its former elements must not be used afterwards.
    Get().netCheckURLs = std::move(value);
}
Color Global::halfOpacityColor() {
    return Get().halfOpacityColor;
}
float Global::popScaleDown() {
    return Get().popScaleDown;
}
int Global::gameCount() {
    return Get().gameCount;
}
void Global::gameCount(int value) {
    Get().gameCount = value;
}

void Global::SetSwitchRefresh(std::function<void()> vibrationSwitch, std::function<void()> soundSwitch) {
    // Replaces both refreshes at once; passing an empty function turns that refresh off.
    SwitchRefresh() = {std::move(vibrationSwitch), std::move(soundSwitch)};
}

}  // namespace crusher
