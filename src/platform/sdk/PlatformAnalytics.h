#pragma once
// Stand-in for the platform's built-in analytics and its collection of device statistics.

namespace crusher {

class PlatformAnalytics {
  public:
    static bool enabled();
    static void enabled(bool value);
    static bool deviceStatsEnabled();
    static void deviceStatsEnabled(bool value);
};

}  // namespace crusher
