#pragma once
// The single entry point for ads: banners, interstitials paced by a rule, and rewarded videos with the
// feature that asked for them. No ad network is linked; each point where one would be called is a log
// line, and the pacing state lives in Global.

#include <string>

#include "core/TypeRegistry.h"
#include "frame/Singleton.h"

namespace crusher {

class ManagerAds : public Singleton<ManagerAds> {
  public:
    static constexpr const char* logTag = "ManagerAds";

    enum class CheckType { Date = 0, GameCount = 1, EveryTime = 2 };

    void Setup(const std::string& msg);
    void BannerVisibility(bool willOpen);
    void RequestInterstitial();
    void CheckInterstitial(CheckType checkType);
    void SetRBVideoSourceAndShow(const std::string& source);
    // For the ad integration to call when a rewarded video pays out.
    void RewardBasedVideoRewarded();

    static void Reflect(TypeBuilder<ManagerAds>& type);

    std::string rewardVideoSource;
    bool hasRewardedShowWanted = false;

  private:
    void LoadRewardBasedVideo();
    void BannerDestroy();
    void LoadInterstitial();
    void ShowInterstitial() {}
    void RequestRewardBasedVideo();
};

}  // namespace crusher
