#pragma once
// A named culture and the number format its texts are written with. The game writes numbers by its own
// digit code, so a culture here is only its name and its separators; nothing reads the user's regional
// settings.

#include <string>

#include "util/NumberFormatInfo.h"

namespace crusher {

struct CultureInfo {
    std::string name;
    // Whether the user's own regional settings replace the culture's defaults; never, in this game.
    bool useUserOverride = false;
    NumberFormatInfo numberFormat;

    // "en-US" as shipped: "." for the decimal point, "," between groups.
    static const CultureInfo& EnglishUnitedStates();
};

}  // namespace crusher
