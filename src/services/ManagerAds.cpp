/*
 * Decides when an interstitial is due and keeps the state of rewarded video requests. The
 * reflected checks go through CheckInterstitial, which applies one pacing rule and then calls
 * RequestInterstitial, where Global has the last word on whether ads may show. A paid-out reward
 * clears the loading state and asks for the next video.
 */
#include "services/ManagerAds.h"

#include <chrono>

#include "device/WallClock.h"
#include "frame/Global.h"
#include "frame/InvariantNumber.h"
#include "frame/Maintainer.h"
#include "frame/UtilScript.h"

namespace crusher {

void ManagerAds::Setup(const std::string&) {
    LoadRewardBasedVideo();
}

void ManagerAds::BannerVisibility(bool willOpen) {
    UtilScript::Log(logTag, "BannerVisibility. willOpen?: " + InvariantNumber::Format(willOpen));
}

void ManagerAds::RequestInterstitial() {
    if (Global::canShowAd()) UtilScript::Log(logTag, "RequestInterstitial");
}

void ManagerAds::CheckInterstitial(CheckType checkType) {
    switch (checkType) {
        case CheckType::EveryTime:
            RequestInterstitial();
            return;
        case CheckType::GameCount: {
            // With `adPerGame` at 3, the first two calls store 1 and 2 and return; the third
            // resets the count to 0 and makes the request. The reset comes first, so a request
            // that Global refuses still starts a new round.
            const int count = Global::gameCount() + 1;
            Global::gameCount(count);
            if (count < Global::adPerGame()) return;
            Global::gameCount(0);
            RequestInterstitial();
            return;
        }
        case CheckType::Date: {
            const WallClock::LocalTime now = WallClock::LocalNow();
            const double elapsed =
                std::chrono::duration<double>(now - Global::lastInterstitialShownDate()).count();
            UtilScript::Log(logTag, "Passed Seconds Between Two Ad: " + InvariantNumber::Format(elapsed));
            if (elapsed < static_cast<double>(Global::minInterstitialAdSeconds())) return;
            // The interval restarts at the request, whether or not RequestInterstitial goes on to
            // pass the Global check. Calls that come too early leave the stored time alone, so
            // they do not push the next request back.
            Global::lastInterstitialShownDate(now);
            RequestInterstitial();
            return;
        }
    }
}

void ManagerAds::SetRBVideoSourceAndShow(const std::string& source) {
    rewardVideoSource = source;
    hasRewardedShowWanted = true;
}

void ManagerAds::RewardBasedVideoRewarded() {
    UtilScript::Log(logTag, "RewardBasedVideoRewarded, Source: " + rewardVideoSource);
    // The Maintainer may be absent; the reload below happens either way.
    if (const Ref<Maintainer> maintainer = Maintainer::Instance()) maintainer->Loading(false);
    LoadRewardBasedVideo();
}

void ManagerAds::LoadRewardBasedVideo() {
    UtilScript::Log(logTag, "LoadRewardBasedVideo");
}

void ManagerAds::BannerDestroy() {
    UtilScript::Log(logTag, "BannerDestroy");
    BannerVisibility(false);
}

void ManagerAds::LoadInterstitial() {
    if (Global::canShowAd()) UtilScript::Log(logTag, "LoadInterstitial");
}

void ManagerAds::RequestRewardBasedVideo() {
    hasRewardedShowWanted = true;
}

void ManagerAds::Reflect(TypeBuilder<ManagerAds>& type) {
    // The three checks are wrapped in lambdas that fix the rule, so they can be called by name
    // with no argument.
    type.Method("RequestInterstitial", &ManagerAds::RequestInterstitial)
        .Method("CheckInterstitialEveryTime",
                [](ManagerAds& ads) { ads.CheckInterstitial(CheckType::EveryTime); })
        .Method("CheckInterstitialGameCount",
                [](ManagerAds& ads) { ads.CheckInterstitial(CheckType::GameCount); })
        .Method("CheckInterstitialDate", [](ManagerAds& ads) { ads.CheckInterstitial(CheckType::Date); })
        .Method("RewardBasedVideoRewarded", &ManagerAds::RewardBasedVideoRewarded);
}

}  // namespace crusher
