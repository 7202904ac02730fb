/*
 * Checks what the device reports about language, memory, screen and quality when no window exists.
 * Locale cases run under temporary environment variables, and a resolution change is followed both
 * in the reported size and in the handler that receives it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "device/SdlDevice.h"

namespace crusher {
namespace {

// Sets an environment variable for the life of the guard.
class ScopedEnv {
  public:
    // Keeps the name as a bare pointer, so the string must outlive the guard. The old value is
    // copied, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again, not left behind as an empty one.
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(SdlDeviceTest, ReadsTheLanguageCodeOfTheSystemLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"tr_TR.UTF-8", "tr"}, {"en_US.UTF-8", "en"}, {"de_DE@euro", "de"}, {"C", ""}, {"POSIX", ""},
    };
    // Emptied so that the language list of the machine running the test cannot add to LANG.
    ScopedEnv language("LANGUAGE", "");
    for (const auto& [locale, code] : cases) {
        ScopedEnv lang("LANG", locale);
        EXPECT_EQ(SdlDevice().systemLanguage(), code) << locale;
    }
}

TEST(SdlDeviceTest, AnswersWithoutAWindowOrADisplay) {
    SdlDevice device;
    EXPECT_GT(device.systemMemoryMB(), 0);
    EXPECT_EQ(device.screenWidth(), SdlDevice::kHeadlessWidth);
    EXPECT_EQ(device.screenHeight(), SdlDevice::kHeadlessHeight);
    EXPECT_EQ(device.dpi(), SdlDevice::kHeadlessDpi);
    EXPECT_EQ(device.qualityLevel(), 1);
}

TEST(SdlDeviceTest, ASetResolutionIsWhatTheScreenReportsAndReachesTheWindow) {
    SdlDevice device;
    std::vector<std::tuple<int, int, bool>> handed;
    device.SetResolutionHandler([&](int w, int h, bool full) { handed.emplace_back(w, h, full); });
    device.SetResolution(771, 1371, true);
    EXPECT_EQ(device.screenWidth(), 771);
    EXPECT_EQ(device.screenHeight(), 1371);
    EXPECT_EQ(device.dpi(), SdlDevice::kHeadlessDpi) << "the density stays";
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], std::make_tuple(771, 1371, true));
}

}  // namespace
}  // namespace crusher
