/*
 * Checks the saved player settings and the device classification behind Global against a fake
 * device, a captured log and a preference store. Values are written through Global's setters and
 * read back through its getters, at times with the stored text replaced in between to see how a
 * bad value is taken. The screen, tablet and memory facts are worked out at the first access and
 * then kept, so a test sets up the fake device first, calls ResetForTests where something may
 * already have been read, and then asks Global.
 */
#include "frame/SavedStateFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/DamagedValues.h"
#include "frame/InvariantNumber.h"
#include "io/Resources.h"

namespace crusher {
namespace {

using GlobalTest = test::SavedStateTest;

TEST_F(GlobalTest, AFirstRunReadsTheDefaults) {
    device.language = "en";
    EXPECT_EQ(Global::money(), 0);
    EXPECT_EQ(Global::level(), 0);
    EXPECT_EQ(Global::incomeLevel(), 1);
    EXPECT_EQ(Global::speedLevel(), 1);
    EXPECT_EQ(Global::vibration(), 0);
    EXPECT_EQ(Global::sound(), 1);
    EXPECT_EQ(Global::language(), "en");
    EXPECT_TRUE(PreferenceStore::Entries().empty()) << "reading writes nothing";
}

TEST_F(GlobalTest, EachPropertyKeepsItsOwnKey) {
    Global::money(250);
    Global::incomeLevel(4);
    Global::speedLevel(6);
    EXPECT_EQ(Global::money(), 250);
    // Money is written again after the other two, so a key shared with either of them would show
    // up as -3 in the reads below.
    Global::money(-3);
    EXPECT_EQ(Global::incomeLevel(), 4);
    EXPECT_EQ(Global::speedLevel(), 6);
    EXPECT_EQ(Global::money(), -3);
    PreferenceStore::Close();
    EXPECT_EQ(Global::money(), -3) << "read from the store, not from a copy";
}

TEST_F(GlobalTest, StoredMoneyTextsParseAsWholeDecimalNumbers) {
    // A text that is not wholly an int counts as 0: trailing letters, a fraction, an empty text,
    // or 2147483648, which is one more than an int holds. A minus sign and a leading blank are
    // accepted.
    const std::pair<const char*, int> cases[] = {{"12a", 0}, {"-5", -5},        {"", 0},
                                                 {"1.5", 0}, {"2147483648", 0}, {" 42", 42}};
    for (const auto& [text, money] : cases) {
        SecuredPrefs::SetString("money", text);
        EXPECT_EQ(Global::money(), money) << '"' << text << '"';
    }
}

TEST_F(GlobalTest, ADamagedMoneyValueIsKeptAsideReportedOnceAndPlaysOnFromZero) {
    Global::money(120);
    ASSERT_EQ(PreferenceStore::Entries().size(), 1u);
    // The key under which the store holds the value is needed to write past SecuredPrefs, straight
    // into the store.
    const std::string key = PreferenceStore::Entries()[0].key;
    std::string stored = SecuredPrefs::GetRowString("money");
    // Picks a letter that differs from the present one, so the text is sure to change: A becomes
    // B, anything else becomes A.
    stored[20] = stored[20] == 'A' ? 'B' : 'A';  // one character of the cipher text changed
    PreferenceStore::SetString(key, stored);
    // Drops earlier lines, so the error count below covers just the two reads of the damaged
    // value.
    log.Clear();

    EXPECT_EQ(Global::money(), 0);
    EXPECT_EQ(Global::money(), 0);
    ASSERT_EQ(log.errors().size(), 1u) << "reported once";
    EXPECT_NE(log.errors()[0].find("\"money\" is damaged"), std::string::npos) << log.errors()[0];
    // The folder must hold one file with the damaged text byte for byte, so it is opened in binary
    // mode, where no line ending is translated.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(DamagedValues::Folder()))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].filename().string().starts_with("money-"));
    std::ifstream in(kept[0], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), stored);
    Global::money(5);
    EXPECT_EQ(Global::money(), 5) << "the next write replaces it";
}

TEST_F(GlobalTest, TheLanguageDefaultsByTheSystemLanguageAndIsSaved) {
    // The first element fixes the pair type for the braces after it. Of the four system languages,
    // de and the empty one have no match and end up as en.
    for (const auto& [system, expected] : {std::pair{"tr", "tr"}, {"en", "en"}, {"de", "en"}, {"", "en"}}) {
        device.language = system;
        // Each round starts afresh, so the tr of the first cannot carry over into the second.
        Global::ResetForTests();
        EXPECT_EQ(Global::defaultLanguage(), expected) << system;
        EXPECT_EQ(Global::language(), expected);
    }
    Global::language("tr");
    EXPECT_EQ(Global::tempLanguage(), "tr");
    EXPECT_EQ(Global::language(), "tr");
}

TEST_F(GlobalTest, SettingTheTogglesRefreshesTheMaintainerSwitchesAfterStoring) {
    Global::vibration(1);  // no maintainer yet: nothing to refresh
    std::vector<std::string> refreshed;
    // The callbacks read the setting back at the moment they are called. A refresh made before
    // storing would record "vibration 1", since 1 was stored above.
    Global::SetSwitchRefresh([&] { refreshed.push_back("vibration " + std::to_string(Global::vibration())); },
                             [&] { refreshed.push_back("sound " + std::to_string(Global::sound())); });
    Global::vibration(0);
    Global::sound(0);
    EXPECT_EQ(refreshed, (std::vector<std::string>{"vibration 0", "sound 0"}));
}

TEST_F(GlobalTest, AdsCanShowUnlessTheGameCountPacingIsZero) {
    EXPECT_EQ(Global::adPerGame(), 3);
    EXPECT_TRUE(Global::canShowAd());
    Global::adPerGame(0);
    EXPECT_FALSE(Global::canShowAd());
}

TEST_F(GlobalTest, StartupClassifiesTheDeviceWithItsLogLines) {
    device.memoryMB = 3000;
    device.quality = 3;
    // This first access runs the classification, which logs in the order listed and brings quality
    // 3 down to 1.
    EXPECT_FALSE(Global::isTablet());
    EXPECT_EQ(log.infos(), (std::vector<std::string>{
                               "#UtilScript: Device Memory: 3000",
                               "#UtilScript: Current Quality Level: 3, Setting to: 1",
                               "#Global: Width: 1080, Height: 1920, isOverYPhone: False, isTablet: False, "
                               "isLowMemoryDevice: False",
                           }));
    EXPECT_EQ(device.quality, 1);
    log.Clear();
    Global::money();
    EXPECT_TRUE(log.infos().empty()) << "once per process";
}

TEST_F(GlobalTest, LowMemoryStartsAt1256MegabytesAndKeepsTheResolutionByDefault) {
    for (const auto& [memory, low] : {std::pair{1256, true}, {1257, false}}) {
        device.memoryMB = memory;
        device.quality = 1;
        Global::ResetForTests();
        EXPECT_EQ(Global::isLowMemoryDevice(), low) << memory;
    }
    // Low memory by itself leaves the screen alone; lowering the resolution takes the switch that
    // the next test passes to ResetForTests.
    EXPECT_TRUE(device.resolutionsSet.empty());
    EXPECT_TRUE(device.qualityLevelsSet.empty()) << "quality 1 like every other device";
}

TEST_F(GlobalTest, TheLowMemorySwitchLowersResolutionAndQuality) {
    device.memoryMB = 1024;
    Global::ResetForTests({.lowerResolutionOnLowMemoryDevice = true});
    // Both sides come out divided by 1.4 with the fraction dropped: 1080 / 1.4 = 771.43 and 1920 /
    // 1.4 = 1371.43.
    EXPECT_EQ(Global::screenWidth(), 771);
    EXPECT_EQ(Global::screenHeight(), 1371);
    EXPECT_EQ(device.resolutionsSet, (std::vector<FakeDevice::Resolution>{{771, 1371, true}}));
    EXPECT_EQ(device.quality, 0);
    EXPECT_TRUE(log.Contains(
        "#Global: Low Memory Device Detected. New Resolution Setting. Width: 771, Height: 1371"));
    EXPECT_TRUE(log.Contains("#UtilScript: Current Quality Level: 1, Setting to: 0"));
}

TEST_F(GlobalTest, TallPhonesAreNarrowerThan047) {
    // The last two heights sit on either side of the limit: 1080 / 2297 = 0.4702 is not tall, 1080
    // / 2298 = 0.46997 is.
    for (const auto& [height, tall] : {std::pair{2340, true}, {1920, false}, {2297, false}, {2298, true}}) {
        device.width = 1080;
        device.height = height;
        Global::ResetForTests();
        EXPECT_EQ(Global::isOverYPhone(), tall) << height;
    }
}

// A screen of the given diagonal and aspect (long side ÷ short side) at 300 dpi.
void Screen(FakeDevice& device, float inches, int longSide, int shortSide) {
    device.dotsPerInch = 300.0f;
    // Scales the aspect until its diagonal is inches times 300 pixels. 10 inches at 4:3 give 3000
    // / 5 = 600 per unit, so 2400 by 1800.
    const float unit = inches * 300.0f / std::hypot(float(longSide), float(shortSide));
    device.height = static_cast<int>(std::lround(unit * float(longSide)));
    device.width = static_cast<int>(std::lround(unit * float(shortSide)));
}

TEST_F(GlobalTest, TabletsHaveADiagonalAbove65InchesAndAnAspectBelow2To1) {
    struct Case {
        float inches;
        int longSide, shortSide;
        bool tablet;
    };
    // Size and aspect are tried apart. 6.4 inches fail on size; 8 inches at 2:1 fail on aspect, as
    // rounding gives 2147 by 1073, a ratio just above 2. 19:10 is 1.9 and passes.
    for (const Case& c : {Case{6.4f, 4, 3, false}, Case{6.4f, 16, 9, false}, Case{10.0f, 4, 3, true},
                          Case{7.0f, 19, 10, true}, Case{8.0f, 2, 1, false}, Case{6.6f, 3, 2, true}}) {
        Screen(device, c.inches, c.longSide, c.shortSide);
        Global::ResetForTests();
        EXPECT_EQ(Global::isTablet(), c.tablet) << c.inches << " in, " << c.longSide << ":" << c.shortSide;
    }
    device.dotsPerInch = 0.0f;
    Global::ResetForTests();
    EXPECT_FALSE(Global::isTablet()) << "an unknown density is no tablet";
}

TEST_F(GlobalTest, ALoweredResolutionLeavesATabletATablet) {
    device.width = 1536;
    device.height = 2048;
    device.dotsPerInch = 320.0f;  // 8 inches
    device.memoryMB = 1024;
    // The native diagonal is 2560 pixels. Measured on the lowered size it would be about 1828
    // pixels, or 5.7 inches, which is under the 6.5 limit, so the tablet check has to use the
    // native size.
    Global::ResetForTests({.lowerResolutionOnLowMemoryDevice = true});
    ASSERT_EQ(Global::screenWidth(), 1097) << "lowered";
    EXPECT_EQ(Global::nativeScreenWidth(), 1536);
    EXPECT_EQ(Global::nativeScreenHeight(), 2048);
    EXPECT_TRUE(Global::isTablet());
}

TEST_F(GlobalTest, ALowDeviceIsShortOfBatteryMemoryProcessorsOrGraphicsMemory) {
    struct Case {
        const char* what;
        int battery, memoryMB, processors, graphicsMB;
        bool low;
    };
    // Each row after the second moves one value away from the sound device, so a wrong result
    // points at one limit. A value of -1 means not known and does not count as low.
    const Case cases[] = {
        {"a sound device", 80, 4096, 8, 2048, false},
        {"nothing known but memory", -1, 4096, -1, -1, false},
        {"battery at 19 %", 19, 4096, 8, 2048, true},
        {"battery at 20 %", 20, 4096, 8, 2048, false},
        {"999 MB of memory", 80, 999, 8, 2048, true},
        {"one processor", 80, 4096, 1, 2048, true},
        {"99 MB of graphics memory", 80, 4096, 8, 99, true},
    };
    // There is no reset between rows: isLowDevice follows the device from call to call, unlike the
    // startup classification.
    for (const Case& c : cases) {
        device.battery = c.battery;
        device.memoryMB = c.memoryMB;
        device.processors = c.processors;
        device.graphicsMB = c.graphicsMB;
        EXPECT_EQ(Global::isLowDevice(), c.low) << c.what;
    }
}

TEST_F(GlobalTest, TheConfigurationAssetIsCachedAndLoadedAgainOnceDropped) {
    const Ref<GlobalScriptableObject> first = Global::globalScriptableObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(Global::globalScriptableObject(), first);
    // Unloading drops the asset although first still refers to it. A Ref does not keep an asset
    // loaded, so it has to be tested before use.
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(first);
    const Ref<GlobalScriptableObject> again = Global::globalScriptableObject();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->securePrefPassword.size(), 4u);
}

}  // namespace
}  // namespace crusher
