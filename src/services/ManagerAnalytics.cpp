/*
 * Awake subscribes to Velto's initialisation, and Start switches on the platform analytics,
 * Facebook and GameAnalytics. Facebook takes one of two paths: activation at once if it is ready,
 * or Init with OnInitComplete doing the activation later. The callbacks are static, so they need
 * no live instance of this behaviour.
 */
#include "services/ManagerAnalytics.h"

#include "frame/InvariantNumber.h"
#include "frame/UtilScript.h"
#include "sdk/FacebookSdk.h"
#include "sdk/GameAnalyticsSdk.h"
#include "sdk/PlatformAnalytics.h"
#include "sdk/VeltoSdk.h"

namespace crusher {

void ManagerAnalytics::Awake() {
    if (!VeltoSdk::Instance().IsInitialized())
        VeltoSdk::Instance().AddInitializedHandler(&OnVeltoInitialized);
}

void ManagerAnalytics::Start() {
    // Scenes here are rebuilt on reload rather than kept across loads, so there is nothing to keep alive.
    PlatformAnalytics::enabled(true);
    PlatformAnalytics::deviceStatsEnabled(true);
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::ActivateApp();
    } else {
        FacebookSdk::Init(&OnInitComplete);
    }
    GameAnalyticsSdk::Initialize();
}

void ManagerAnalytics::OnDisable() {
    // Passes the same function that Awake added, even if Awake skipped the subscription.
    VeltoSdk::Instance().RemoveInitializedHandler(&OnVeltoInitialized);
}

void ManagerAnalytics::OnApplicationPause(bool hasPaused) {
    UtilScript::Log(logTag, "OnApplicationPause. Has Paused?: " + InvariantNumber::Format(hasPaused));
}

void ManagerAnalytics::OnVeltoInitialized() {
    UtilScript::Log(logTag, "OnVeltoInitialized");
}

void ManagerAnalytics::OnInitComplete() {
    // Init's completion does not by itself mean success, so the state is checked again before
    // activation.
    if (!FacebookSdk::IsInitialized()) {
        UtilScript::Log(logTag, "OnInitComplete Failed");
        return;
    }
    FacebookSdk::ActivateApp();
    FacebookSdk::LogAppEvent("fb_mobile_activate_app");
}

}  // namespace crusher
