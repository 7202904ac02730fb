/*
 * Turns numbers into text and back. FormatGeneral takes the digits and exponent of a float or
 * double from its shortest scientific form and lays them out again as plain or scientific text.
 * ParseInteger and ParseReal trim the text, deal with the sign themselves where std::from_chars
 * would not, and accept a result only when the whole text was used. The public functions mostly
 * pick the type and its limits, no state is kept between calls, and a failed parse is an empty
 * optional, never a zero.
 */
#include "frame/InvariantNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace crusher {

namespace {

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts matter: std::tolower is undefined for a negative char.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// `maxPlainDigits`: the exponent up to which the number stays in plain digits (7 for float, 15 for double).
template <class T>
std::string FormatGeneral(T value, int maxPlainDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back to the same value,
    // so 0.1f gives 1e-01 and not a long tail.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));  // -d.ddde+XX
    std::string out;
    // The sign goes straight to the output, so the layout below deals with magnitudes only.
    if (scientific.front() == '-') {
        out += '-';
        scientific.remove_prefix(1);
    }
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    // from_chars reads a minus but refuses a plus, so "+07" is read from its "0".
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    // Zero has no digits to place. Negative zero keeps its sign and becomes "-0".
    if (digits == "0") return out + "0";

    const int scale = exponent + 1;  // digits before the decimal point
    // A number with more digits than maxPlainDigits still stays plain when they are all whole
    // digits. As floats, 16777216 has 8 digits and scale 8, within a limit of 8, while 10000000
    // has one digit and scale 8, over the limit of 7, and becomes "1E+07".
    const int limit = std::max(static_cast<int>(digits.size()), maxPlainDigits);
    if (scale > limit || scale < -3) {
        out += digits.front();
        if (digits.size() > 1) out.append(1, '.').append(digits, 1);
        out.append(exponent < 0 ? "E-" : "E+");
        const std::string magnitude = std::to_string(std::abs(exponent));
        // The exponent has at least two digits: 7 becomes "07", 100 stays as it is.
        if (magnitude.size() < 2) out += '0';
        return out.append(magnitude);
    }
    // For 0.05 the digits are "5" and the scale is -1, so one zero goes between "0." and the 5.
    if (scale <= 0) return out.append("0.").append(static_cast<std::size_t>(-scale), '0').append(digits);
    const auto whole = static_cast<std::size_t>(scale);
    // For 1500 the digits are "15" and the scale is 4, so two zeros are added. For 12.5 the digits
    // "125" with scale 2 are split after the 12 below.
    if (whole >= digits.size()) return out.append(digits).append(whole - digits.size(), '0');
    return out.append(digits, 0, whole).append(1, '.').append(digits, whole);
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = InvariantNumber::Trim(text);
    // from_chars takes no leading plus, so it is removed here. The second check keeps "+-5" from
    // then being read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure as well: "12a" reads 12 but leaves the "a". A value too large
    // for T is reported through `ec`.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = InvariantNumber::Trim(text);
    bool negative = false;
    // With one sign removed, the rest must start with a digit or a point, so "--5" does not parse.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoringCase(text, "Infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoringCase(text, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    // Only digits, one point and an exponent; from_chars would also take "inf", "nan(...)" and hex forms.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    T value{};
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Values beyond the type's range do not parse either.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // The sign is applied last, which lets "-0" come back as negative zero.
    return negative ? -value : value;
}

}  // namespace

// The result is a view into the caller's characters and is valid only as long as they are. Text of
// blanks alone gives an empty view.
std::string_view InvariantNumber::Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string InvariantNumber::Format(std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string InvariantNumber::Format(float value) {
    return FormatGeneral(value, 7);
}
std::string InvariantNumber::Format(double value) {
    return FormatGeneral(value, 15);
}

// The type sets the range: "2147483648" gives nothing here but parses in ParseLong.
std::optional<int> InvariantNumber::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<std::int64_t> InvariantNumber::ParseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> InvariantNumber::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

// Only the two words count; "1" and "0" give nothing.
std::optional<bool> InvariantNumber::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace crusher
