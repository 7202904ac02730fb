#pragma once
// The separators a number is written and read with.

#include <string>

namespace crusher {

struct NumberFormatInfo {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    int numberDecimalDigits = 2;  // the precision of "N" without digits

    // The culture-neutral format the whole process runs in.
    static const NumberFormatInfo& Invariant() {
        static const NumberFormatInfo invariant;
        return invariant;
    }
};

}  // namespace crusher
