#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <string>

#include "app/FrameLimiter.h"
#include "app/WindowSize.h"

namespace crusher {
namespace {

struct FitCase {
    const char* name;
    int usableWidth, usableHeight;
    WindowSize expected;
};

// Cases read as their names in test listings.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class FitPortraitWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPortraitWindowTest, FitsAPhoneShape) {
    const FitCase& c = GetParam();
    const WindowSize size = FitPortraitWindow(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size, c.expected);
    EXPECT_EQ(size.width * 16, size.height * 9);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, FitPortraitWindowTest,
    ::testing::Values(FitCase{"LandscapeFullHd", 1920, 1040, {522, 928}},  // limited by the height
                      FitCase{"PortraitMonitor", 1080, 1880, {945, 1680}},
                      FitCase{"NarrowAndTall", 400, 2000, {360, 640}},  // limited by the width
                      FitCase{"Tiny", 100, 100, {180, 320}}, FitCase{"Unknown", 0, 0, {540, 960}}),
    [](const auto& c) { return std::string(c.param.name); });

using Clock = FrameLimiter::Clock;
using std::chrono::milliseconds;

TEST(FrameLimiterTest, ReleasesFramesOnePeriodApartAndDropsCadenceAfterAStall) {
    FrameLimiter limiter(50);  // 20 ms
    const Clock::time_point t0{};
    EXPECT_EQ(limiter.Release(t0), t0);                                       // the first frame at once
    EXPECT_EQ(limiter.Release(t0 + milliseconds(5)), t0 + milliseconds(20));  // a quick frame waits
    // Late by less than a period: released at once, and the cadence holds.
    EXPECT_EQ(limiter.Release(t0 + milliseconds(45)), t0 + milliseconds(45));
    EXPECT_EQ(limiter.Release(t0 + milliseconds(50)), t0 + milliseconds(60));
    // A stall of several periods: no burst to make up for it.
    EXPECT_EQ(limiter.Release(t0 + milliseconds(200)), t0 + milliseconds(200));
    EXPECT_EQ(limiter.Release(t0 + milliseconds(201)), t0 + milliseconds(220));
}

TEST(FrameLimiterTest, NoCapAndRestartReleaseAtOnce) {
    FrameLimiter limiter(0);
    const Clock::time_point t0{};
    EXPECT_EQ(limiter.Release(t0), t0);
    EXPECT_EQ(limiter.Release(t0 + milliseconds(1)), t0 + milliseconds(1));
    limiter.cap(10);
    limiter.Release(t0);
    limiter.Restart();
    EXPECT_EQ(limiter.Release(t0 + milliseconds(1)), t0 + milliseconds(1));
}

}  // namespace
}  // namespace crusher
