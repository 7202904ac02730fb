// The command line of the balance lab and of replays: what each accepts, its defaults, and the errors
// that name the offending argument.

#include <gtest/gtest.h>

#include "app/Options.h"

namespace crusher {
namespace {

// One command line with its expected outcome. A case with an empty error must supply holds,
// because calling an empty std::function throws. Cases that expect a refusal can leave it out.
struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* error;  // part of the message; empty when the line is accepted
    std::function<bool(const Options&)> holds = {};
};

// Cases read as their names, in gtest's output and in ctest's.
void PrintTo(const OptionsCase& c, std::ostream* out) {
    *out << c.name;
}

class LabOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(LabOptions, ParseAsDocumented) {
    OptionsError error;
    const std::optional<Options> options = ParseOptions(GetParam().arguments, error);
    // Tests the first character: an empty text means that the line should be accepted. The refused
    // cases return before holds, which they do not set, could be called.
    if (*GetParam().error) {
        EXPECT_FALSE(options);
        EXPECT_NE(error.message.find(GetParam().error), std::string::npos) << error.message;
        return;
    }
    // ASSERT, not EXPECT, because the next line dereferences the result and must not run on an
    // empty optional.
    ASSERT_TRUE(options) << error.message;
    EXPECT_TRUE(GetParam().holds(*options));
}

// The last argument turns each case's name into the test's suffix, as in
// Lines/LabOptions.ParseAsDocumented/BalanceNoSeeds. Names must therefore be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LabOptions,
    ::testing::Values(
        OptionsCase{"BalanceDefaults",
                    {"balance"},
                    "",
                    [](const Options& o) {
                        // Only the mode word is given, so the other values checked here are the
                        // defaults, and a change to a default has to be made here too.
                        return o.mode == Options::Mode::Balance && o.seeds == 32 && o.seconds == 3600.0 &&
                               o.out == "balance" && o.against.empty();
                    }},
        OptionsCase{"BalanceComparison",
                    {"balance", "--seeds", "8", "--seconds", "600", "--against", "cheaper", "--out", "lab"},
                    "",
                    [](const Options& o) {
                        // Each value differs from its default (8 against 32 seeds, 600 against
                        // 3600 seconds, "lab" against "balance"), so an option that was parsed but
                        // dropped would fail.
                        return o.seeds == 8 && o.seconds == 600.0 && o.against == "cheaper" && o.out == "lab";
                    }},
        OptionsCase{"BalanceNoSeeds", {"balance", "--seeds", "0"}, "--seeds needs a whole number"},
        OptionsCase{"ReplayFile",
                    {"replay", "a.replay", "--record"},
                    "",
                    [](const Options& o) {
                        // The flag follows the file name here, while a later case puts --window
                        // before it: options may stand on either side of the file.
                        return o.mode == Options::Mode::Replay && o.replayFile == "a.replay" && o.record;
                    }},
        OptionsCase{"ReplayInTheWindow",
                    {"replay", "--window", "a.replay"},
                    "",
                    [](const Options& o) { return o.window && o.replayFile == "a.replay"; }},
        OptionsCase{"ReplayInASizedWindow",
                    {"replay", "a.replay", "--window", "540x960"},
                    "",
                    [](const Options& o) { return o.window && o.windowWidth == 540; }},
        OptionsCase{"ReplayWithoutFile", {"replay", "--json"}, "replay needs the replay file"},
        OptionsCase{"ReplayTwoFiles", {"replay", "a.replay", "b.replay"}, "unknown argument \"b.replay\""},
        OptionsCase{"RecordOutsideReplay", {"--headless", "--record"}, "unknown argument \"--record\""},
        OptionsCase{"HeadlessTimeline",
                    {"--headless", "--timeline", "t.jsonl"},
                    "",
                    [](const Options& o) { return o.timeline == "t.jsonl" && o.seconds == 60.0; }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace crusher
