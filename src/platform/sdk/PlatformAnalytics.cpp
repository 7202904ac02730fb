/*
 * Keeps two independent switches, both off at first, in one static state. The setters store the
 * value and then log it as on or off, even when it has not changed. Turning analytics off leaves
 * the device statistics switch as it was.
 */
#include "sdk/PlatformAnalytics.h"

#include "sdk/SdkLog.h"

#include <string>

namespace crusher {

namespace {
struct State {
    bool enabled = false;
    bool deviceStats = false;
};
State& Current() {
    static State state;
    return state;
}
const char* OnOff(bool value) {
    return value ? "on" : "off";
}
}  // namespace

bool PlatformAnalytics::enabled() {
    return Current().enabled;
}
void PlatformAnalytics::enabled(bool value) {
    Current().enabled = value;
    SdkLog::Call("PlatformAnalytics", std::string("enabled ") + OnOff(value));
}
bool PlatformAnalytics::deviceStatsEnabled() {
    return Current().deviceStats;
}
void PlatformAnalytics::deviceStatsEnabled(bool value) {
    Current().deviceStats = value;
    SdkLog::Call("PlatformAnalytics", std::string("deviceStats ") + OnOff(value));
}

}  // namespace crusher
