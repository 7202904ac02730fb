/*
 * Builds the configuration asset from a JSON object whose values are all texts. One table pairs
 * each accepted name with the member it fills, and FromJson looks up each entry of the object
 * there, so an unknown name or a value of another kind is a failure instead of being passed over.
 * After the entries it checks that the one required field was present.
 */
#include "frame/GlobalScriptableObject.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/FieldCodec.h"

namespace crusher {

namespace {
using Member = std::string GlobalScriptableObject::*;
// A new text field needs a member, a row here and a larger count. Too small a count does not
// compile; too large a one leaves rows with a null name, which the search would then compare
// against.
constexpr std::array<std::pair<const char*, Member>, 19> kFields{{
    {"securePrefPassword", &GlobalScriptableObject::securePrefPassword},
    {"oneSignalProjectID", &GlobalScriptableObject::oneSignalProjectID},
    {"tenjinSDKKey", &GlobalScriptableObject::tenjinSDKKey},
    {"gaduAdAppIDAndroid", &GlobalScriptableObject::gaduAdAppIDAndroid},
    {"gaduBannerIDAndroid", &GlobalScriptableObject::gaduBannerIDAndroid},
    {"gaduInterstitialIDAndroid", &GlobalScriptableObject::gaduInterstitialIDAndroid},
    {"gaduRewardedIDAndroid", &GlobalScriptableObject::gaduRewardedIDAndroid},
    {"gaduAdAppIDIOS", &GlobalScriptableObject::gaduAdAppIDIOS},
    {"gaduBannerIDIOS", &GlobalScriptableObject::gaduBannerIDIOS},
    {"gaduInterstitialIDIOS", &GlobalScriptableObject::gaduInterstitialIDIOS},
    {"gaduRewardedIDIOS", &GlobalScriptableObject::gaduRewardedIDIOS},
    {"videoAdsAppIDAndroid", &GlobalScriptableObject::videoAdsAppIDAndroid},
    {"videoAdsBannerIDAndroid", &GlobalScriptableObject::videoAdsBannerIDAndroid},
    {"videoAdsInterstitialIDAndroid", &GlobalScriptableObject::videoAdsInterstitialIDAndroid},
    {"videoAdsRewardedIDAndroid", &GlobalScriptableObject::videoAdsRewardedIDAndroid},
    {"videoAdsAppIDIOS", &GlobalScriptableObject::videoAdsAppIDIOS},
    {"videoAdsBannerIDIOS", &GlobalScriptableObject::videoAdsBannerIDIOS},
    {"videoAdsInterstitialIDIOS", &GlobalScriptableObject::videoAdsInterstitialIDIOS},
    {"videoAdsRewardedIDIOS", &GlobalScriptableObject::videoAdsRewardedIDIOS},
}};
}  // namespace

std::unique_ptr<GlobalScriptableObject> GlobalScriptableObject::FromJson(const Json& json,
                                                                         LoadContext& context) {
    if (!json.is_object()) context.Fail("expected an object, found " + JsonKindName(json));
    auto asset = std::make_unique<GlobalScriptableObject>();
    for (const auto& [name, value] : json.items()) {
        const auto field = std::find_if(kFields.begin(), kFields.end(),
                                        [&key = name](const auto& f) { return key == f.first; });
        // Held until the end of the loop step, so that both failures below fall under this field's
        // name.
        auto scope = context.At(name);
        // Has to come before the assignment, which reads field->second and relies on Fail not
        // returning.
        if (field == kFields.end()) context.Fail("not a field of GlobalScriptableObject");
        if (!value.is_string()) context.Fail("expected a text, found " + JsonKindName(value));
        (*asset).*(field->second) = value.get<std::string>();
    }
    if (!json.contains("securePrefPassword")) {
        // The other fields may be absent and then keep the value the asset was constructed with.
        auto scope = context.At("securePrefPassword");
        context.Fail("missing; saved values cannot be read or written without it");
    }
    return asset;
}

}  // namespace crusher
