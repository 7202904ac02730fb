/*
 * Logs the SDK calls and keeps the initialised flag and the chosen outcome in one static state.
 */
#include "sdk/FacebookSdk.h"

#include "sdk/SdkLog.h"

namespace crusher {

namespace {
struct State {
    bool initialised = false;
    bool succeeds = true;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

bool FacebookSdk::IsInitialized() {
    return Current().initialised;
}

void FacebookSdk::Init(const std::function<void()>& onInitComplete) {
    SdkLog::Call("Facebook", "Init");
    Current().initialised = Current().succeeds;
    // Runs after a failed start too, with the flag already set, so the callback can ask
    // IsInitialized for the outcome.
    if (onInitComplete) onInitComplete();
}

void FacebookSdk::ActivateApp() {
    SdkLog::Call("Facebook", "ActivateApp");
}

void FacebookSdk::LogAppEvent(const std::string& eventName) {
    SdkLog::Call("Facebook", "LogAppEvent " + eventName);
}

void FacebookSdk::initialisationSucceeds(bool value) {
    Current().succeeds = value;
}

void FacebookSdk::Reset() {
    // Also makes the next Init succeed again.
    Current() = State{};
}

}  // namespace crusher
