/*
 * Keeps the run settings in one function-local static that the getters and setters share, so the
 * defaults are in place at the first read. Values are stored as given, and Reset overwrites the
 * three with a freshly built Values.
 */
#include "core/RunSettings.h"

namespace crusher {

namespace {
struct Values {
    int targetFrameRate = -1;
    bool runInBackground = false;
    int sleepTimeout = RunSettings::kSystemSetting;
};
Values& Current() {
    static Values values;
    return values;
}
}  // namespace

int RunSettings::targetFrameRate() {
    return Current().targetFrameRate;
}
void RunSettings::targetFrameRate(int fps) {
    Current().targetFrameRate = fps;
}
bool RunSettings::runInBackground() {
    return Current().runInBackground;
}
void RunSettings::runInBackground(bool value) {
    Current().runInBackground = value;
}
int RunSettings::sleepTimeout() {
    return Current().sleepTimeout;
}
void RunSettings::sleepTimeout(int value) {
    Current().sleepTimeout = value;
}
void RunSettings::Reset() {
    Current() = Values{};
}

}  // namespace crusher
