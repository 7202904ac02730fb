// The page's address is outside input: what it may ask for, and what it may not.
#include <gtest/gtest.h>

#include "app/PageOptions.h"

namespace crusher {
namespace {

// With no parameters, frames is -1, which stands for no limit. profileGiven tells this default
// profile from one the address asked for by name.
TEST(PageOptions, AnEmptyAddressPlaysTheDefaultProfileForever) {
    std::string problem;
    const auto options = ParsePageOptions("", problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_FALSE(options->autoplay);
    EXPECT_EQ(options->profile, "default");
    EXPECT_FALSE(options->profileGiven);
    EXPECT_EQ(options->frames, -1);
    EXPECT_FALSE(options->report);
    EXPECT_EQ(options->stage, "played");
}

// Flags such as autoplay and report need no value, and an unknown parameter, here utm_source, is
// skipped without an error.
TEST(PageOptions, ReadsEveryParameterAndLeavesOthersAlone) {
    std::string problem;
    const auto options = ParsePageOptions(
        "?autoplay&profile=Reload_2&seed=42&frames=300&report&stage=before&reloadAs=after&utm_source=x",
        problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->profile, "Reload_2");
    EXPECT_TRUE(options->profileGiven);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->frames, 300);
    EXPECT_TRUE(options->report);
    EXPECT_EQ(options->stage, "before");
    EXPECT_EQ(options->reloadAs, "after");
    // The reload reports the same profile right after start-up, without the stand-in player.
    EXPECT_EQ(ReloadQuery(*options), "?profile=Reload_2&frames=0&stage=after&report");
}

// One query that must be refused; the queries leave out the leading question mark, which the
// parser accepts either way.
struct RefusedAddress {
    const char* name;
    const char* query;
    const char* named;  // what the problem must name
};

class PageOptionsRefusal : public ::testing::TestWithParam<RefusedAddress> {};

// A refusal gives no options at all, and the message has to contain the parameter's name.
TEST_P(PageOptionsRefusal, NamesTheParameter) {
    std::string problem;
    EXPECT_FALSE(ParsePageOptions(GetParam().query, problem));
    EXPECT_NE(problem.find(GetParam().named), std::string::npos) << problem;
}

// Values are judged after decoding: "%2e%2e%2f" is "../", and "x%26autoplay" is "x&autoplay",
// which would add a parameter to the query ReloadQuery builds. The number cases sit at the edges:
// the long profile has 33 characters, and 4294967296 is one more than 32 bits hold. A frames value
// of -1 is refused although it is the default, so an address gets endless play by leaving frames
// out.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PageOptionsRefusal,
    ::testing::Values(RefusedAddress{"ParentFolder", "profile=..", "profile"},
                      RefusedAddress{"EscapedParentFolder", "profile=%2e%2e%2fsaves", "profile"},
                      RefusedAddress{"AbsolutePath", "profile=/tmp/x", "profile"},
                      RefusedAddress{"EmptyProfile", "profile=", "profile"},
                      RefusedAddress{"LongProfile", "profile=abcdefghijabcdefghijabcdefghijabc", "profile"},
                      RefusedAddress{"StageWithSpace", "stage=a+b", "stage"},
                      RefusedAddress{"ReloadIntoAnotherPage", "reloadAs=x%26autoplay", "reloadAs"},
                      RefusedAddress{"NegativeFrames", "frames=-1", "frames"},
                      RefusedAddress{"TooManyFrames", "frames=1000001", "frames"},
                      RefusedAddress{"FramesNotANumber", "frames=12x", "frames"},
                      RefusedAddress{"SeedBeyond32Bits", "seed=4294967296", "seed"},
                      RefusedAddress{"BrokenEscape", "profile=a%2", "profile"},
                      RefusedAddress{"NotHexEscape", "profile=a%zz", "profile"}),
    [](const ::testing::TestParamInfo<RefusedAddress>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crusher
