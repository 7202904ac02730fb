#pragma once
// The application frame's configuration, shipped as the data asset "GlobalData": the password of the
// secured preferences and the identifiers of outside services (push notifications, attribution, two ad
// networks). Only the password is read by this game; it is configuration, never written in code, and never
// logged. Reached through Global::globalScriptableObject().

#include <memory>
#include <string>

#include "core/LoadContext.h"
#include "io/Asset.h"

namespace crusher {

class GlobalScriptableObject : public Asset {
  public:
    std::string securePrefPassword;
    std::string oneSignalProjectID;
    std::string tenjinSDKKey;
    std::string gaduAdAppIDAndroid;
    std::string gaduBannerIDAndroid;
    std::string gaduInterstitialIDAndroid;
    std::string gaduRewardedIDAndroid;
    std::string gaduAdAppIDIOS;
    std::string gaduBannerIDIOS;
    std::string gaduInterstitialIDIOS;
    std::string gaduRewardedIDIOS;
    std::string videoAdsAppIDAndroid;
    std::string videoAdsBannerIDAndroid = "banner";
    std::string videoAdsInterstitialIDAndroid = "interstitial";
    std::string videoAdsRewardedIDAndroid = "rewarded";
    std::string videoAdsAppIDIOS;
    std::string videoAdsBannerIDIOS = "banner";
    std::string videoAdsInterstitialIDIOS = "interstitial";
    std::string videoAdsRewardedIDIOS = "rewarded";

    // Every field is a text; securePrefPassword is required (saved values are unreadable without the right
    // one), the others keep their defaults when absent. Unknown members are refused, to catch misspellings.
    static std::unique_ptr<GlobalScriptableObject> FromJson(const Json& json, LoadContext& context);
};

}  // namespace crusher
