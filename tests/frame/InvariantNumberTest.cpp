/*
 * Pins the text form of numbers: how float, double and int values are written, that written floats
 * read back unchanged, and which texts the parsers refuse by returning an empty optional.
 */
#include "frame/InvariantNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace crusher {
namespace {

TEST(InvariantNumberTest, FormatsInTheGeneralFormat) {
    // Size alone does not decide on the exponent form: 16777216 stays plain with its eight
    // significant digits, while the smaller 1e7, with one, becomes 1E+07. Among small values
    // 0.0001 is plain and 1e-5 is not.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(InvariantNumber::Format(value), text) << text;
    EXPECT_EQ(InvariantNumber::Format(1e14), "100000000000000");
    EXPECT_EQ(InvariantNumber::Format(1e15), "1E+15");
    // The double sum is not exactly 0.3, and the text needs all these digits to tell the two
    // apart.
    EXPECT_EQ(InvariantNumber::Format(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(InvariantNumber::Format(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(InvariantNumber::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(InvariantNumber::Format(-2147483647 - 1), "-2147483648");
}

TEST(InvariantNumberTest, EveryFormattedFloatReadsBackToItself) {
    for (float value : {0.1f, 1.0f / 3.0f, -123.456f, 1e-30f, 6.02e23f, std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(InvariantNumber::ParseFloat(InvariantNumber::Format(value)), value) << value;
    }
    // NaN is unequal to itself, so it cannot go through the comparison in the loop.
    EXPECT_TRUE(std::isnan(*InvariantNumber::ParseFloat("NaN")));
}

TEST(InvariantNumberTest, ParsesOnlyPlainDecimalNumbers) {
    // A number beyond the float range is refused, not turned into infinity. So is inf, though the
    // text that Format writes for infinity is accepted above.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"1.5", 1.5f},         {" -2.5e3 ", -2500.0f},  {"+1", 1.0f},          {".5", 0.5f},
        {"1,5", std::nullopt}, {"1e400", std::nullopt}, {"inf", std::nullopt}, {"0x10", std::nullopt},
        {"", std::nullopt},    {"1.5f", std::nullopt},
    };
    for (const auto& [text, value] : floats)
        EXPECT_EQ(InvariantNumber::ParseFloat(text), value) << '"' << text << '"';

    // One sign is allowed, so +3 passes and +-1 does not. -2147483648 still fits; 2147483648 is
    // one too many.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"-2147483648", -2147483647 - 1},
        {"3.0", std::nullopt},
        {"2147483648", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& [text, value] : ints)
        EXPECT_EQ(InvariantNumber::ParseInt(text), value) << '"' << text << '"';

    EXPECT_EQ(InvariantNumber::ParseBool(" tRUe "), true);
    EXPECT_EQ(InvariantNumber::ParseBool("False"), false);
    EXPECT_EQ(InvariantNumber::ParseBool("yes"), std::nullopt);
}

}  // namespace
}  // namespace crusher
