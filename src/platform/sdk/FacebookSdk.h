#pragma once
// Stand-in for the Facebook SDK: initialise with a completion callback, activate the app, log app
// events. Initialisation completes at once and succeeds unless a test says otherwise.

#include <functional>
#include <string>

namespace crusher {

class FacebookSdk {
  public:
    static bool IsInitialized();
    static void Init(const std::function<void()>& onInitComplete);
    static void ActivateApp();
    static void LogAppEvent(const std::string& eventName);

    // Tests: whether the next Init succeeds, and back to not initialised.
    static void initialisationSucceeds(bool value);
    static void Reset();
};

}  // namespace crusher
