/*
 * Checks how the analytics component starts its SDKs and reacts to their callbacks and to
 * application pauses. Adding the component subscribes it to the publisher SDK; the first tick then
 * starts the others, which record their calls in the log. The tests read that log together with
 * the SDKs' static flags, so any SDK outcome has to be set before the tick.
 */
#include "services/ManagerAnalytics.h"

#include <gtest/gtest.h>

#include "frame/FrameFixture.h"
#include "sdk/PlatformAnalytics.h"

namespace crusher {
namespace {

using ManagerAnalyticsTest = test::FrameTest;

TEST_F(ManagerAnalyticsTest, StartsTheSdksInOrderAndActivatesFacebookOnItsCallback) {
    scene.CreateObject("Analytics").AddComponent<ManagerAnalytics>();
    scene.Tick(0.01f);
    EXPECT_TRUE(PlatformAnalytics::enabled());
    EXPECT_TRUE(PlatformAnalytics::deviceStatsEnabled());
    EXPECT_TRUE(GameAnalyticsSdk::isInitialised());
    std::vector<std::string> sdkCalls;
    for (const std::string& line : log.infos()) {
        // rfind with position 0 can match only at the beginning, so this keeps just the lines
        // written by the SDKs and drops the component's own.
        if (line.rfind("#SDK ", 0) == 0) sdkCalls.push_back(line);
    }
    // ActivateApp stands before the GameAnalytics start, which shows that the Facebook callback
    // runs during Init and not in a later frame.
    EXPECT_EQ(sdkCalls,
              (std::vector<std::string>{
                  "#SDK PlatformAnalytics: enabled on", "#SDK PlatformAnalytics: deviceStats on",
                  "#SDK Facebook: Init", "#SDK Facebook: ActivateApp",
                  "#SDK Facebook: LogAppEvent fb_mobile_activate_app", "#SDK GameAnalytics: Initialize"}));
}

TEST_F(ManagerAnalyticsTest, AFailedFacebookStartIsOnlyLogged) {
    // Has to be set before the tick, because Init reports its result within it.
    FacebookSdk::initialisationSucceeds(false);
    scene.CreateObject("Analytics").AddComponent<ManagerAnalytics>();
    scene.Tick(0.01f);
    EXPECT_TRUE(log.Contains("#ManagerAnalytics: OnInitComplete Failed"));
    EXPECT_FALSE(log.Contains("ActivateApp"));
}

TEST_F(ManagerAnalyticsTest, ListensForThePublisherSdkOnlyWhileItIsNotReady) {
    auto& analytics = scene.CreateObject("Analytics").AddComponent<ManagerAnalytics>();
    // No tick has run yet: the subscription is made when the component is added, so an SDK that
    // becomes ready before the first frame isn't missed.
    EXPECT_EQ(VeltoSdk::Instance().handlerCount(), 1u);
    VeltoSdk::Instance().Initialise();
    EXPECT_TRUE(log.Contains("#ManagerAnalytics: OnVeltoInitialized"));
    // Disabling has to leave no handler behind, since the SDK instance is shared and would
    // otherwise keep calling into this component.
    analytics.enabled(false);
    EXPECT_EQ(VeltoSdk::Instance().handlerCount(), 0u);

    log.Clear();
    scene.CreateObject("Second").AddComponent<ManagerAnalytics>();
    EXPECT_EQ(VeltoSdk::Instance().handlerCount(), 0u) << "already initialised: never subscribed";
}

TEST_F(ManagerAnalyticsTest, LogsPauseAndResume) {
    scene.CreateObject("Analytics").AddComponent<ManagerAnalytics>();
    scene.Tick(0.01f);
    // Drops the start-up messages, so that the two lines checked below are exactly those from
    // pausing and resuming.
    log.Clear();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    ASSERT_EQ(log.infos().size(), 2u);
    EXPECT_EQ(log.infos()[0], "#ManagerAnalytics: OnApplicationPause. Has Paused?: True");
    EXPECT_EQ(log.infos()[1], "#ManagerAnalytics: OnApplicationPause. Has Paused?: False");
}

}  // namespace
}  // namespace crusher
