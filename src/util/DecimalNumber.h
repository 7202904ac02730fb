#pragma once
// An exact decimal value as a digit string, the form every number takes before it is written out.
// Floats and doubles enter with the significant digits the .NET formats use for them (7 and 15), so
// rounding then happens on the decimal digits a player would read, half away from zero.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/NumberFormatInfo.h"

namespace crusher {

class DecimalNumber {
  public:
    DecimalNumber() = default;  // zero

    static DecimalNumber FromInteger(std::int64_t value);
    // 7 significant digits; the value must be finite.
    static DecimalNumber FromFloat(float value);
    // 15 significant digits; the value must be finite.
    static DecimalNumber FromDouble(double value);

    // Reads optional blanks, a sign (leading or trailing), digits with group separators between them and
    // an optional decimal point followed by digits. Throws NumberFormatError for anything else, and
    // std::overflow_error past the range of a 96-bit decimal (about 7.9e28).
    static DecimalNumber Parse(std::string_view text,
                               const NumberFormatInfo& format = NumberFormatInfo::Invariant());

    // Rounded to `decimals` places after the point, half away from zero.
    DecimalNumber Rounded(int decimals) const;

    bool negative() const { return negative_; }
    bool isZero() const { return digits_.empty(); }
    // The digits before the point, "0" for none.
    std::string IntegerDigits() const;
    // Exactly `count` digits after the point, padded with zeros.
    std::string FractionDigits(int count) const;

  private:
    // value = 0.digits_ * 10^scale_; digits_ has no leading or trailing zeros and is empty for zero.
    void Normalise();

    bool negative_ = false;
    std::string digits_;
    int scale_ = 0;
};

}  // namespace crusher
