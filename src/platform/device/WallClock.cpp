/*
 * Reads the time from one shared state: an injected source and offset when set, the system
 * otherwise.
 */
#include "device/WallClock.h"

#include <ctime>

namespace crusher {

namespace {
struct ClockState {
    std::function<WallClock::TimePoint()> source;
    std::optional<std::chrono::seconds> utcOffset;
};
ClockState& State() {
    static ClockState state;
    return state;
}
}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
    const auto& source = State().source;
    return source ? source() : std::chrono::system_clock::now();
}

std::chrono::seconds WallClock::UtcOffset(TimePoint utc) {
    if (State().utcOffset) return *State().utcOffset;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // localtime_r gives null when the year does not fit; the offset is then zero.
    if (!localtime_r(&seconds, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

WallClock::LocalTime WallClock::LocalNow() {
    // Read once, so offset and time belong to one instant: 23:30 with 10800 seconds becomes 02:30
    // next day.
    const TimePoint utc = UtcNow();
    return LocalTime((utc + UtcOffset(utc)).time_since_epoch());
}

// An omitted offset clears an earlier one.
void WallClock::Override(std::function<TimePoint()> source, std::optional<std::chrono::seconds> utcOffset) {
    State().source = std::move(source);
    State().utcOffset = utcOffset;
}

void WallClock::Restore() {
    State() = {};
}

}  // namespace crusher
