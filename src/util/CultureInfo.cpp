/*
 * Builds the culture on first use and returns the same object each time.
 */
#include "util/CultureInfo.h"

namespace crusher {

const CultureInfo& CultureInfo::EnglishUnitedStates() {
    static const CultureInfo culture{"en-US", false, NumberFormatInfo{}};
    return culture;
}

}  // namespace crusher
