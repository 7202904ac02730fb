#pragma once
// .NET-style numeric format patterns written with our own digit code, so the text is the same whatever
// the machine's locale. Supported: the standard pattern "N"/"n" with an optional precision ("N0"), and
// custom patterns of digit placeholders ("0" required, "#" optional), one ".", "," between integer
// placeholders for grouping, and literal text before or after the placeholders ("0.#M", "#,0").
// Other pattern features throw NumberFormatError rather than print something wrong.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/DecimalNumber.h"
#include "util/NumberFormatInfo.h"

namespace crusher {

class NumberFormat {
  public:
    static std::string Format(const DecimalNumber& value, std::string_view pattern,
                              const NumberFormatInfo& format = NumberFormatInfo::Invariant());
    static std::string Format(std::int64_t value, std::string_view pattern,
                              const NumberFormatInfo& format = NumberFormatInfo::Invariant());
    static std::string Format(int value, std::string_view pattern,
                              const NumberFormatInfo& format = NumberFormatInfo::Invariant()) {
        return Format(static_cast<std::int64_t>(value), pattern, format);
    }
    // Floats round from 7 significant digits, doubles from 15; non-finite values are written as
    // "NaN", "Infinity" and "-Infinity".
    static std::string Format(float value, std::string_view pattern,
                              const NumberFormatInfo& format = NumberFormatInfo::Invariant());
    static std::string Format(double value, std::string_view pattern,
                              const NumberFormatInfo& format = NumberFormatInfo::Invariant());

    // `digits` (a run of decimal digits) with `separator` between groups of three from the right.
    static std::string Group(std::string_view digits, std::string_view separator);
};

}  // namespace crusher
