/*
 * Logs the start call and keeps one static flag, which stays set until Reset; a repeated
 * Initialize just logs again.
 */
#include "sdk/GameAnalyticsSdk.h"

#include "sdk/SdkLog.h"

namespace crusher {

namespace {
bool& Initialised() {
    static bool initialised = false;
    return initialised;
}
}  // namespace

void GameAnalyticsSdk::Initialize() {
    SdkLog::Call("GameAnalytics", "Initialize");
    Initialised() = true;
}

bool GameAnalyticsSdk::isInitialised() {
    return Initialised();
}

void GameAnalyticsSdk::Reset() {
    Initialised() = false;
}

}  // namespace crusher
