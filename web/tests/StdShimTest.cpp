// The floating-point charconv the web build adds must write what the desktop's std::to_chars writes: saved
// numbers and logs are compared across the two.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ToCharsCase {
    const char* name;
    double value;
    const char* expected;
};

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// value. It adds no terminating null, so the text is cut at result.ptr. The buffer has room to
// spare: the longest such double takes 24 characters.
std::string Shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

class ShortestDouble : public testing::TestWithParam<ToCharsCase> {};

TEST_P(ShortestDouble, MatchesTheDesktopText) {
    EXPECT_EQ(Shortest(GetParam().value), GetParam().expected);
}

// The shorter of plain and exponent notation is expected: 100 stays "100" because "1e+02" is
// longer, while 1e21 would need 22 digits and becomes "1e+21". An exponent has at least two
// digits, hence "1e-07".
INSTANTIATE_TEST_SUITE_P(
    Values, ShortestDouble,
    testing::Values(ToCharsCase{"Zero", 0.0, "0"}, ToCharsCase{"NegativeZero", -0.0, "-0"},
                    ToCharsCase{"Tenth", 0.1, "0.1"}, ToCharsCase{"Hundred", 100.0, "100"},
                    ToCharsCase{"BigIntegral", 123456789012.0, "123456789012"},
                    ToCharsCase{"Huge", 1e21, "1e+21"}, ToCharsCase{"Tiny", 1e-7, "1e-07"},
                    ToCharsCase{"Third", 1.0 / 3.0, "0.3333333333333333"},
                    ToCharsCase{"Denormal", 5e-324, "5e-324"}, ToCharsCase{"Negative", -2.5, "-2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortestFloat, UsesTheFloatsOwnDigits) {
    char buffer[32];
    // The f matters: widened to double, the same value would need "0.10000000149011612".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, 0.1f);
    EXPECT_EQ(std::string(buffer, result.ptr), "0.1");
}

TEST(ShortestDouble, EveryValueReadsBackExactly) {
    // Includes a subnormal number (1e-310) and the largest double, the ends where digits are most
    // easily lost; the comparison below is exact.
    for (const double value : {0.1, 2.0 / 3.0, 1e-310, 6.02214076e23, std::numeric_limits<double>::max()}) {
        const std::string text = Shortest(value);
        double back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(result.ec, std::errc{}) << text;
        EXPECT_EQ(back, value) << text;
    }
}

TEST(ToCharsWithPrecision, FollowsTheFormat) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, 3.14159, std::chars_format::fixed, 2);
    EXPECT_EQ(std::string(buffer, result.ptr), "3.14");
    // 31415.9 is 3.14159e4, and three decimals round it up to 3.142.
    result = std::to_chars(buffer, buffer + sizeof buffer, 31415.9, std::chars_format::scientific, 3);
    EXPECT_EQ(std::string(buffer, result.ptr), "3.142e+04");
}

TEST(ToChars, ReportsABufferTooSmall) {
    // "0.125" needs five characters and there is room for three. On this error ptr is the end of
    // the buffer, and what was written must not be used.
    char buffer[3];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(FromChars, StopsAtTheFirstCharacterThatIsNoPartOfTheNumber) {
    const std::string text = "2.5e3 apples";
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc{});
    EXPECT_EQ(value, 2500.0);
    // "2.5e3" is five characters long, so the rest starts at the space.
    EXPECT_EQ(result.ptr, text.data() + 5);
}

// By default the number ends at the x, leaving 0 and one character read. The hex format expects no
// "0x" prefix, so the second call starts two characters in and reads "10" as 16.
TEST(FromChars, ReadsHexadecimalOnlyWhenAsked) {
    const std::string text = "0x10";
    double value = 7;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(result.ptr, text.data() + 1);
    result = std::from_chars(text.data() + 2, text.data() + text.size(), value, std::chars_format::hex);
    EXPECT_EQ(value, 16.0);
    EXPECT_EQ(result.ptr, text.data() + text.size());
}

TEST(FromChars, RejectsWhatStrtodWouldAcceptButTheStandardDoesNot) {
    for (const std::string text : {" 1", "+1", "", "x"}) {
        // Starts at 7, which none of the texts could produce, so any write to it would show.
        double value = 7;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, std::errc::invalid_argument) << '"' << text << '"';
        EXPECT_EQ(value, 7) << "the value is left as it was";
    }
}

TEST(FromChars, OutOfRangeLeavesTheValue) {
    // Well formed but far too large for a float, so the error differs from that for text that is
    // no number.
    const std::string text = "1e999";
    float value = 7;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc::result_out_of_range);
    EXPECT_EQ(value, 7);
}

}  // namespace
