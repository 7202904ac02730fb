/*
 * Checks when the ad manager asks for an interstitial and what it does around rewarded videos and
 * banners. Requests are observed through the captured log, since each one writes a fixed line.
 * Pacing depends on shared state in Global, a game counter and the date of the last interstitial,
 * together with a wall clock that the tests move by hand.
 */
#include "services/ManagerAds.h"

#include <gtest/gtest.h>

#include "device/WallClock.h"
#include "frame/FrameFixture.h"
#include "frame/Maintainer.h"

namespace crusher {
namespace {

using namespace std::chrono_literals;

class ManagerAdsTest : public test::FrameTest {
  protected:
    ManagerAdsTest() {
        // The clock reads the fixture's own variable at every call, so adding to it in a test
        // moves time for the manager at once, without waiting.
        WallClock::Override([this] { return now; }, 0s);
        ads = &scene.CreateObject("Ads").AddComponent<ManagerAds>();
    }
    int Requests() const {
        int count = 0;
        // Compares whole lines, so other messages from the manager aren't counted. The total
        // covers everything since the log was last cleared.
        for (const std::string& line : log.infos()) count += line == "#ManagerAds: RequestInterstitial";
        return count;
    }

    WallClock::TimePoint now = WallClock::TimePoint{} + 1000000s;
    ManagerAds* ads = nullptr;
};

TEST_F(ManagerAdsTest, EveryThirdGameRequestsAnInterstitial) {
    std::vector<int> requestsAfter;
    std::vector<int> counts;
    for (int call = 1; call <= 7; ++call) {
        ads->CheckInterstitial(ManagerAds::CheckType::GameCount);
        requestsAfter.push_back(Requests());
        counts.push_back(Global::gameCount());
    }
    EXPECT_EQ(requestsAfter, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    // The counter goes up first and is then compared with the limit of 3. While below it, nothing
    // happens; on reaching it, the counter returns to 0 and a request goes out, at calls 3 and 6.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(ManagerAdsTest, NoAdsPerGameCountsButNeverRequests) {
    Global::adPerGame(0);
    for (int call = 0; call < 4; ++call) {
        ads->CheckInterstitial(ManagerAds::CheckType::GameCount);
        EXPECT_EQ(Global::gameCount(), 0) << "1 is not below 0: back to 0 at once";
    }
    // A limit of 0 switches off the unconditional kind of check too, not only the counted one.
    ads->CheckInterstitial(ManagerAds::CheckType::EveryTime);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(ManagerAdsTest, DatePacingWaitsFortySecondsBetweenInterstitials) {
    // Gives the first step a known starting point for its waiting time.
    Global::lastInterstitialShownDate(WallClock::LocalNow());
    struct Step {
        std::chrono::milliseconds after;  // since the previous step
        int requests;
    };
    // Just under, exactly at, and just over the minimum, each counted from the last one let through.
    const Step steps[] = {{10s, 0}, {29999ms, 0}, {1ms, 1}, {39s, 1}, {1s, 2}, {40001ms, 3}};
    for (const Step& step : steps) {
        now += step.after;
        ads->CheckInterstitial(ManagerAds::CheckType::Date);
        EXPECT_EQ(Requests(), step.requests) << "after " << step.after.count() << " ms more";
    }
    EXPECT_TRUE(log.Contains("#ManagerAds: Passed Seconds Between Two Ad: 10"));
}

TEST_F(ManagerAdsTest, ARewardedVideoRemembersItsSourceAndHidesTheLoadingPopup) {
    SceneObject& popup = scene.CreateObject("Loading");
    auto& maintainer = scene.CreateObject("Maintainer").AddComponent<Maintainer>();
    maintainer.loadingPopup = Ref<SceneObject>(&popup);
    ads->SetRBVideoSourceAndShow("x");
    EXPECT_TRUE(ads->hasRewardedShowWanted);
    // Leaves only the callback's own lines, so the exact comparison shows the remembered source
    // and that the next video is loaded straight after.
    log.Clear();
    ads->RewardBasedVideoRewarded();
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"#ManagerAds: RewardBasedVideoRewarded, Source: x",
                                                     "#ManagerAds: LoadRewardBasedVideo"}));
    EXPECT_FALSE(popup.activeSelf());
}

TEST_F(ManagerAdsTest, BannerAndSetupLogWhereAnAdNetworkWouldBeCalled) {
    ads->Setup("");
    ads->BannerVisibility(true);
    // The whole log is compared, so an additional message or another order would fail as well.
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"#ManagerAds: LoadRewardBasedVideo",
                                                     "#ManagerAds: BannerVisibility. willOpen?: True"}));
}

}  // namespace
}  // namespace crusher
