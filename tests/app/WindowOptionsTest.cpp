/*
 * Splits whole command lines into words, passes them to ParseOptions and compares the outcome with
 * two tables. Lines in the first must parse and give the listed field values; lines in the second
 * must give no options and an error message containing a given text. Each row runs as a test of
 * its own, so a new case needs only a new row.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace crusher {
namespace {

// Splits at whitespace only, without quoting, so a value in these tables cannot contain a blank.
// An empty line gives no words at all.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Zero, false and the empty path are what the options hold when the line does not set them. The
// name becomes part of the test's name, so it must be unique and free of blanks and punctuation.
struct Accepted {
    const char* name;
    const char* line;
    int width, height, frames;
    bool fullscreen, fpsGiven;
    const char* screenshot;
};

class WindowOptionsAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(WindowOptionsAccepted, AreRead) {
    const Accepted& c = GetParam();
    OptionsError error;
    const auto options = ParseOptions(Words(c.line), error);
    // Has to be fatal, because the lines below dereference the result.
    ASSERT_TRUE(options) << error.message;
    EXPECT_EQ(options->windowWidth, c.width);
    EXPECT_EQ(options->windowHeight, c.height);
    EXPECT_EQ(options->frames, c.frames);
    EXPECT_EQ(options->fullscreen, c.fullscreen);
    EXPECT_EQ(options->fpsGiven, c.fpsGiven);
    EXPECT_EQ(options->screenshot.string(), c.screenshot);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WindowOptionsAccepted,
    ::testing::Values(Accepted{"Nothing", "", 0, 0, 0, false, false, ""},
                      Accepted{"WindowSize", "--window 540x960", 540, 960, 0, false, false, ""},
                      Accepted{"FullscreenAndCap", "--fullscreen --fps 30", 0, 0, 0, true, true, ""},
                      // A screenshot alone plays a default number of frames first.
                      Accepted{"ScreenshotAlone", "--screenshot a.png", 0, 0, 120, false, false, "a.png"},
                      Accepted{"ScreenshotAfterFrames", "--screenshot a.png --frames 7 --autoplay", 0, 0, 7,
                               false, false, "a.png"}),
    [](const auto& c) { return std::string(c.param.name); });

struct Refused {
    const char* name;
    const char* line;
    const char* named;  // what the message must name
};

class WindowOptionsRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(WindowOptionsRefused, NameTheProblem) {
    OptionsError error;
    EXPECT_FALSE(ParseOptions(Words(GetParam().line), error));
    // The text differs by row: a size without a height must name the option, while "axb" must be
    // quoted itself, so the user sees which value was wrong.
    EXPECT_NE(error.message.find(GetParam().named), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Lines, WindowOptionsRefused,
                         ::testing::Values(Refused{"SizeWithoutHeight", "--window 540", "--window"},
                                           Refused{"SizeTooSmall", "--window 10x10", "--window"},
                                           Refused{"SizeNotNumbers", "--window axb", "axb"},
                                           Refused{"NoFrames", "--frames 0", "--frames"},
                                           Refused{"FramesWithoutValue", "--frames", "--frames"},
                                           Refused{"ScreenshotHeadless", "--headless --screenshot a.png",
                                                   "--headless"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher
