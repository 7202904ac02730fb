/*
 * Fixes the clock at 1500 s with a 3 h offset, so local time must read 1500 + 10800 = 12300 s,
 * then restores the real clock.
 */
#include <gtest/gtest.h>

#include "device/WallClock.h"

namespace crusher {
namespace {

using namespace std::chrono;

TEST(WallClockTest, TestsControlNowAndTheLocalOffset) {
    const WallClock::TimePoint moment{seconds(1500)};
    WallClock::Override([&] { return moment; }, hours(3));
    EXPECT_EQ(WallClock::UtcNow(), moment);
    EXPECT_EQ(WallClock::LocalNow().time_since_epoch(), moment.time_since_epoch() + hours(3));
    WallClock::Restore();
    EXPECT_GT(WallClock::UtcNow(), moment) << "the real clock is back";
}

}  // namespace
}  // namespace crusher
