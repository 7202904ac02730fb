/*
 * Holds a decimal as a sign, a string of digits and a scale, with the value 0.digits * 10^scale:
 * 12.5 is "125" with scale 2, and 0.05 is "5" with scale -1. Integers, binary floating point and
 * text are all brought to this form, and Normalise then strips outer zeros so that a value has one
 * representation. Rounded works on the digit string, free of binary error. IntegerDigits and
 * FractionDigits write out the two sides of the point without a sign and cut rather than round, so
 * a caller wanting rounded text calls Rounded first.
 */
#include "util/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <utility>

#include "util/NumberFormatError.h"

namespace crusher {

namespace {

// The largest magnitude a 96-bit decimal holds.
constexpr std::string_view kDecimalMax = "79228162514264337593543950335";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Splits "d.ddde±x" scientific text into its digits and the scale of 0.ddd * 10^scale.
template <class F>
std::pair<std::string, int> SignificantDigits(F magnitude, int precision) {
    char buffer[64];
    // One digit stands before the point, so precision - 1 after it make precision digits in all.
    // 12.5 at precision 7 is written as 1.250000e+01, which returns "1250000" and scale 2.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                            std::chars_format::scientific, precision - 1);
    if (error != std::errc{}) throw std::logic_error("number does not fit its digit buffer");
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (IsDigit(c)) digits += c;
    }
    int exponent = 0;
    const auto exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    // Moving the point from after the first digit to before it raises the exponent by one.
    return {digits, exponent + 1};
}

}  // namespace

void DecimalNumber::Normalise() {
    const auto firstNonZero = digits_.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        digits_.clear();
        scale_ = 0;
        negative_ = false;  // no "-0"
        return;
    }
    digits_.erase(0, firstNonZero);
    // Each leading zero removed moves the point: "0050" with scale 2 is 0.5 and becomes "5" with
    // scale 0. Trailing zeros carry no value, so dropping them leaves the scale alone.
    scale_ -= static_cast<int>(firstNonZero);
    digits_.erase(digits_.find_last_not_of('0') + 1);
}

DecimalNumber DecimalNumber::FromInteger(std::int64_t value) {
    DecimalNumber number;
    number.negative_ = value < 0;
    // Through unsigned so that the most negative value has a magnitude.
    const std::uint64_t magnitude =
        number.negative_ ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    number.digits_ = std::to_string(magnitude);
    // All digits stand before the point. 1200 starts as "1200" with scale 4, and Normalise makes
    // it "12" with the same scale.
    number.scale_ = static_cast<int>(number.digits_.size());
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::FromFloat(float value) {
    if (!std::isfinite(value)) throw std::invalid_argument("a decimal cannot hold an infinity or NaN");
    DecimalNumber number;
    if (value == 0.0f) return number;
    number.negative_ = std::signbit(value);
    // Seven significant digits hide the binary error of a float: 0.1f becomes "1" with scale 0,
    // not 0.100000001.
    std::tie(number.digits_, number.scale_) = SignificantDigits(std::fabs(value), 7);
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::FromDouble(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("a decimal cannot hold an infinity or NaN");
    DecimalNumber number;
    if (value == 0.0) return number;
    number.negative_ = std::signbit(value);
    // Fifteen digits do the same for a double, so the sum 0.1 + 0.2 is held as 0.3.
    std::tie(number.digits_, number.scale_) = SignificantDigits(std::fabs(value), 15);
    number.Normalise();
    return number;
}

// Reads, in this order, outer blanks, one sign, integer digits with group separators and an
// optional fraction. Any text left over makes it throw NumberFormatError.
DecimalNumber DecimalNumber::Parse(std::string_view text, const NumberFormatInfo& format) {
    const auto fail = [&]() { return NumberFormatError("\"" + std::string(text) + "\" is not a number"); };
    std::string_view rest = text;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);

    const auto takeSign = [&](bool atFront) {
        for (std::string_view sign : {std::string_view(format.negativeSign), std::string_view("+")}) {
            if (atFront ? rest.starts_with(sign) : rest.ends_with(sign)) {
                atFront ? rest.remove_prefix(sign.size()) : rest.remove_suffix(sign.size());
                return sign == "+" ? 1 : -1;
            }
        }
        return 0;
    };
    int sign = takeSign(true);
    // A sign at the end is looked for only when there is none in front, so "5-" is -5 but "-5-"
    // keeps its last sign and fails.
    if (sign == 0) sign = takeSign(false);

    DecimalNumber number;
    number.negative_ = sign < 0;
    std::string integerDigits;
    bool anyDigit = false;
    // Group sizes are not checked: with "," as separator, "1,2,3" reads as 123.
    while (!rest.empty()) {
        if (IsDigit(rest.front())) {
            integerDigits += rest.front();
            rest.remove_prefix(1);
            anyDigit = true;
        } else if (anyDigit && rest.starts_with(format.groupSeparator) &&
                   rest.size() > format.groupSeparator.size() &&
                   IsDigit(rest[format.groupSeparator.size()])) {
            rest.remove_prefix(format.groupSeparator.size());  // only between digits
        } else {
            break;
        }
    }
    std::string fractionDigits;
    // Digits may be absent on one side of the point, so "5." and ".5" both pass; anyDigit refuses
    // a point alone.
    if (rest.starts_with(format.decimalSeparator)) {
        rest.remove_prefix(format.decimalSeparator.size());
        while (!rest.empty() && IsDigit(rest.front())) {
            fractionDigits += rest.front();
            rest.remove_prefix(1);
            anyDigit = true;
        }
    }
    if (!rest.empty() || !anyDigit) throw fail();

    // Leading zeros must go before the size check below, which takes the number of digits for
    // magnitude. For all zeros the search finds nothing, and min turns that into the full length.
    integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));
    // Strings of equal length compare in numeric order. Only the integer part is limited; the
    // fraction keeps all its digits.
    if (integerDigits.size() > kDecimalMax.size() ||
        (integerDigits.size() == kDecimalMax.size() && integerDigits > kDecimalMax)) {
        throw std::overflow_error("\"" + std::string(text) + "\" is too large for a decimal");
    }
    number.digits_ = integerDigits + fractionDigits;
    // "007.50" arrives here as "7" and "50", making "750" with scale 1, which Normalise turns into
    // "75".
    number.scale_ = static_cast<int>(integerDigits.size());
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::Rounded(int decimals) const {
    DecimalNumber rounded = *this;
    // The number of digits to keep, added in long long so that extreme arguments cannot overflow
    // an int.
    const long long keep = static_cast<long long>(scale_) + decimals;
    if (keep >= static_cast<long long>(digits_.size())) return rounded;
    // The first dropped place is then a zero ahead of the stored digits, as for 0.004 to one
    // decimal, so the result is zero.
    if (keep < 0) return DecimalNumber{};
    const bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
    rounded.digits_.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carry through trailing nines; all nines (or no digit kept) become a leading 1.
        auto position = rounded.digits_.find_last_not_of('9');
        // 9.99 to one decimal keeps "99", which becomes "1" with the scale raised from 1 to 2,
        // that is 10.
        if (position == std::string::npos) {
            rounded.digits_.assign(1, '1');
            ++rounded.scale_;
        } else {
            ++rounded.digits_[position];
            // The nines after the raised digit have become zeros, so they are cut: "129" turns
            // into "13".
            rounded.digits_.resize(position + 1);
        }
    }
    // Rounding down can leave trailing zeros or no digits at all; this restores the form and
    // removes the sign from a zero.
    rounded.Normalise();
    return rounded;
}

std::string DecimalNumber::IntegerDigits() const {
    if (scale_ <= 0) return "0";
    const auto scale = static_cast<std::size_t>(scale_);
    std::string out = digits_.substr(0, std::min(scale, digits_.size()));
    // Puts back the zeros Normalise removed: "12" with scale 4 gives "1200".
    out.append(scale - out.size(), '0');
    return out;
}

std::string DecimalNumber::FractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero between the point and the first stored digit: 0.05 with a
        // count of 3 gives "050".
        const long long index = static_cast<long long>(scale_) + i;
        out += index >= 0 && index < static_cast<long long>(digits_.size())
                   ? digits_[static_cast<std::size_t>(index)]
                   : '0';
    }
    return out;
}

}  // namespace crusher
