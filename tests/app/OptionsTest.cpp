/*
 * Passes one text after another to ParseOptions as the value of --seconds and checks whether it is
 * accepted and, when it is not, that the message states the allowed range.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace crusher {
namespace {

struct SecondsCase {
    const char* name;
    const char* text;
    bool accepted;
};

// Cases read as their names in test listings.
void PrintTo(const SecondsCase& c, std::ostream* out) {
    *out << c.name;
}

class Seconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(Seconds, AreAFiniteNumberUpToAMillion) {
    const SecondsCase& c = GetParam();
    OptionsError error;
    const auto options = ParseOptions({"--headless", "--seconds", c.text}, error);
    EXPECT_EQ(options.has_value(), c.accepted) << error.message;
    // Every refusal must give the same range, whether the text was not a finite number or lay
    // outside the limits.
    if (!c.accepted) {
        EXPECT_NE(error.message.find("from 0 to 1000000"), std::string::npos) << error.message;
    }
}

// Both limits are themselves accepted. NaN has its own case because it compares false with both
// limits, so a test for "below 0 or above 1000000" alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Texts, Seconds,
    ::testing::Values(SecondsCase{"Zero", "0", true}, SecondsCase{"HalfAnHour", "1800", true},
                      SecondsCase{"TheMost", "1000000", true}, SecondsCase{"Infinite", "inf", false},
                      SecondsCase{"NotANumber", "nan", false}, SecondsCase{"Negative", "-1", false},
                      SecondsCase{"TenMillion", "1e7", false}, SecondsCase{"BeyondADouble", "1e999", false}),
    [](const ::testing::TestParamInfo<SecondsCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher
