/*
 * Turns a number into text in three stages: round it to the decimals the pattern allows, shape its
 * integer and fraction digits, then put the sign in front. The overloads for plain numbers convert
 * to DecimalNumber and end in the DecimalNumber overload, which picks FormatStandard or
 * FormatCustom from the pattern's shape alone; NaN and infinities are written before that step.
 * Both paths take separators and sign from the NumberFormatInfo passed in, so no state is kept
 * between calls.
 */
#include "util/NumberFormat.h"

#include <cmath>

#include "util/NumberFormatError.h"

namespace crusher {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// The sign is read from the rounded number and goes before the whole body, literal prefix
// included: -5 under "$0" gives "-$5".
std::string WithSign(const DecimalNumber& rounded, std::string body, const NumberFormatInfo& format) {
    return rounded.negative() ? format.negativeSign + body : body;
}

// "N" or "n" with an optional precision of up to two digits.
std::string FormatStandard(const DecimalNumber& value, std::string_view pattern,
                           const NumberFormatInfo& format) {
    // IsStandardPattern has already made sure that the pattern is not empty and that only digits
    // follow the letter, so front() and the digit sum below need no checks. Two digits at most
    // keep the precision within 99.
    const char kind = pattern.front();
    const std::string_view precisionText = pattern.substr(1);
    if ((kind != 'N' && kind != 'n') || precisionText.size() > 2) {
        throw NumberFormatError("unsupported number format \"" + std::string(pattern) + "\"");
    }
    int decimals = format.numberDecimalDigits;
    if (!precisionText.empty()) {
        decimals = 0;
        for (char c : precisionText) decimals = decimals * 10 + (c - '0');
    }
    const DecimalNumber rounded = value.Rounded(decimals);
    std::string body = NumberFormat::Group(rounded.IntegerDigits(), format.groupSeparator);
    if (decimals > 0) body += format.decimalSeparator + rounded.FractionDigits(decimals);
    return WithSign(rounded, std::move(body), format);
}

std::string FormatCustom(const DecimalNumber& value, std::string_view pattern,
                         const NumberFormatInfo& format) {
    const auto first = pattern.find_first_of("0#");
    const auto last = pattern.find_last_of("0#.");
    if (first == std::string_view::npos) {
        throw NumberFormatError("number format \"" + std::string(pattern) + "\" has no digit placeholder");
    }
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view placeholders = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);
    // Characters with a meaning of their own are refused in literal text. This also catches "0,",
    // whose comma falls after the last placeholder, and ".00", whose point falls before the first.
    for (std::string_view literal : {prefix, suffix}) {
        if (literal.find_first_of(".,%;\\'\"") != std::string_view::npos) {
            throw NumberFormatError("unsupported number format \"" + std::string(pattern) + "\"");
        }
    }

    const auto point = placeholders.find('.');
    const std::string_view integerPart = placeholders.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view{} : placeholders.substr(point + 1);
    int minIntegerDigits = 0, requiredDecimals = 0, maxDecimals = 0;
    bool grouping = false, seenRequired = false;
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        const char c = integerPart[i];
        if (c == ',') {
            // Grouping needs a placeholder on both sides; a comma before the point would scale.
            if (i == 0 || i + 1 == integerPart.size() || !IsPlaceholder(integerPart[i + 1])) {
                throw NumberFormatError("unsupported number format \"" + std::string(pattern) + "\"");
            }
            grouping = true;
        } else if (IsPlaceholder(c)) {
            // From the first '0' on, a '#' counts as required too: "#,##0" needs one digit, "0#"
            // needs two.
            seenRequired = seenRequired || c == '0';
            if (seenRequired) ++minIntegerDigits;
        } else {
            throw NumberFormatError("unsupported number format \"" + std::string(pattern) + "\"");
        }
    }
    for (std::size_t i = 0; i < fractionPart.size(); ++i) {
        if (!IsPlaceholder(fractionPart[i])) {
            throw NumberFormatError("unsupported number format \"" + std::string(pattern) + "\"");
        }
        ++maxDecimals;
        // The last '0' sets the minimum: "0.0#" needs one decimal and allows two, "0.#0" needs
        // two.
        if (fractionPart[i] == '0') requiredDecimals = maxDecimals;
    }

    const DecimalNumber rounded = value.Rounded(maxDecimals);
    std::string integerDigits = rounded.IntegerDigits();
    // A zero integer part starts empty so that the pattern decides whether it shows: 0.5 is ".5"
    // under "#.#" and "0.5" under "0.#". Padding comes before grouping, so 5 under "0,000" gives
    // "0,005".
    if (integerDigits == "0") integerDigits.clear();
    if (static_cast<int>(integerDigits.size()) < minIntegerDigits) {
        integerDigits.insert(0, static_cast<std::size_t>(minIntegerDigits) - integerDigits.size(), '0');
    }
    std::string fraction = rounded.FractionDigits(maxDecimals);
    while (static_cast<int>(fraction.size()) > requiredDecimals && fraction.back() == '0')
        fraction.pop_back();

    std::string body(prefix);
    body += grouping ? NumberFormat::Group(integerDigits, format.groupSeparator) : integerDigits;
    if (!fraction.empty()) body += format.decimalSeparator + fraction;
    body += suffix;
    return WithSign(rounded, std::move(body), format);
}

// Accepts any ASCII letter, alone or followed by digits, so "C2" goes to FormatStandard and is
// refused instead of being printed as literal text. An empty pattern goes to FormatCustom, which
// throws for lack of a placeholder.
bool IsStandardPattern(std::string_view pattern) {
    if (pattern.empty()) return false;
    const char c = pattern.front();
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (char d : pattern.substr(1)) {
        if (!IsDigit(d)) return false;
    }
    return true;
}

template <class F>
std::string FormatFloating(F value, std::string_view pattern, const NumberFormatInfo& format) {
    // Non-finite values return before the pattern is looked at, so even an unsupported pattern
    // does not throw for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? format.negativeSign + "Infinity" : "Infinity";
    if constexpr (sizeof(F) == sizeof(float)) {
        return NumberFormat::Format(DecimalNumber::FromFloat(value), pattern, format);
    } else {
        return NumberFormat::Format(DecimalNumber::FromDouble(value), pattern, format);
    }
}

}  // namespace

std::string NumberFormat::Format(const DecimalNumber& value, std::string_view pattern,
                                 const NumberFormatInfo& format) {
    return IsStandardPattern(pattern) ? FormatStandard(value, pattern, format)
                                      : FormatCustom(value, pattern, format);
}

std::string NumberFormat::Format(std::int64_t value, std::string_view pattern,
                                 const NumberFormatInfo& format) {
    return Format(DecimalNumber::FromInteger(value), pattern, format);
}

std::string NumberFormat::Format(float value, std::string_view pattern, const NumberFormatInfo& format) {
    return FormatFloating(value, pattern, format);
}

std::string NumberFormat::Format(double value, std::string_view pattern, const NumberFormatInfo& format) {
    return FormatFloating(value, pattern, format);
}

std::string NumberFormat::Group(std::string_view digits, std::string_view separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the count of digits left is a multiple of three: for "1234567"
        // that is at 6 and 3 left, giving "1,234,567". The `i > 0` test keeps "123" from starting
        // with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace crusher
