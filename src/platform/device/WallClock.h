#pragma once
// The date and time of day, UTC and local. Nothing else in the game reads the wall clock (game time
// comes from Time); tests replace it with Override to control "now".

#include <chrono>
#include <functional>
#include <optional>

namespace crusher {

class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    static TimePoint UtcNow();
    // The local date and time: UTC shifted by the zone's offset at this moment.
    static LocalTime LocalNow();
    // The local zone's offset from UTC at `utc` (daylight saving included).
    static std::chrono::seconds UtcOffset(TimePoint utc);

    // Every reading returns what `source` gives (and the local time uses `utcOffset` when given) until
    // Restore().
    static void Override(std::function<TimePoint()> source,
                         std::optional<std::chrono::seconds> utcOffset = {});
    static void Restore();
};

}  // namespace crusher
