#pragma once
// Numbers as text, the same on every machine: "." as the decimal point, no grouping, whatever the
// locale. Everything the game saves, parses or logs goes through these (std::to_chars/std::from_chars).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crusher {

class InvariantNumber {
  public:
    static std::string Format(std::int64_t value);
    static std::string Format(int value) { return Format(static_cast<std::int64_t>(value)); }
    // The general format: the shortest text that reads back to the same value, in plain digits while the
    // exponent stays small ("0.1", "16777216", "0.0001") and in scientific form beyond that ("1E+07",
    // "1E-05"); "NaN", "Infinity", "-Infinity".
    static std::string Format(float value);
    static std::string Format(double value);
    // "True" or "False".
    static std::string Format(bool value) { return value ? "True" : "False"; }

    // Decimal integers with an optional sign and surrounding blanks; nothing for anything else, or when
    // the value does not fit.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseLong(std::string_view text);
    // Decimal numbers with an optional sign, fraction and exponent, surrounding blanks allowed, and the
    // texts Format writes for the special values.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // "True" or "False" in any case, surrounding blanks allowed.
    static std::optional<bool> ParseBool(std::string_view text);

    // `text` without leading and trailing blanks.
    static std::string_view Trim(std::string_view text);
};

}  // namespace crusher
