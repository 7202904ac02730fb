// The gallery in a real window (under Xvfb when there is no display): one screenshot per station, each
// checked for what that station must show, in the middle of the picture (between the caption and the
// step buttons).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "io/Files.h"
#include "render/Texture.h"
#include "support/TempProfile.h"
#include "support/Xvfb.h"

namespace crusher::test {
namespace {

using Pixel = std::function<bool(const Color32&)>;

// Distance between the strongest and weakest channel: 0 for any pure grey, 255 for a fully
// saturated colour, whatever the hue.
int Spread(const Color32& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
// The limits are exclusive and hold per channel: Near(255, 209, 51) with tolerance 40 accepts red
// from 216, green 170 to 248 and blue 12 to 90. The values are captured by copy because the
// returned predicate outlives this call.
Pixel Near(int r, int g, int b, int tolerance = 40) {
    return [=](const Color32& c) {
        return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance &&
               std::abs(c.b - b) < tolerance;
    };
}
// Lit grey: lighter than the floor, with the warm light leaving a little colour.
const Pixel kBrightGrey = [](const Color32& c) { return Spread(c) < 25 && c.r > 130; };
// Together with the limit of 25 for grey this leaves a gap, so washed-out colours with a spread of
// 25 to 120 count as neither.
const Pixel kVivid = [](const Color32& c) { return Spread(c) > 120; };
const Pixel kWhite = [](const Color32& c) { return c.r > 225 && c.g > 225 && c.b > 225; };

struct Sight {
    const char* what;
    Pixel pixel;
    // A number of pixels, not a share of the picture, so it depends on the window size given on
    // the command line.
    int atLeast;
};
struct Station {
    const char* name;
    int index;
    std::vector<Sight> sights;
};

// Named in listings and failures, not dumped as bytes.
void PrintTo(const Station& station, std::ostream* out) {
    *out << station.name;
}

class GalleryWindowTest : public ::testing::TestWithParam<Station> {};

TEST_P(GalleryWindowTest, TheStationShowsItsComponentAtWork) {
    const Station& station = GetParam();
    const char* exe = std::getenv("CRUSHER_EXE");
    if (!exe) GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    std::string problem;
    ASSERT_TRUE(Xvfb::EnsureDisplay(&problem)) << problem;
    TempProfile profile;
    const auto shot = profile.folder() / "station.png";
    // The variable in front of the command is set for that one process only. The single quotes
    // keep a path with spaces together as one argument, and 2>&1 puts error output in with the
    // rest.
    const std::string command = "CRUSHER_GALLERY_STATION=" + std::to_string(station.index) + " '" + exe +
                                "' --scene Gallery --window 360x640 --frames 75 --profile '" +
                                profile.folder().string() + "' --screenshot '" + shot.string() + "' 2>&1";
    // The exit status is checked first, so a program that fails to run is reported as such and not
    // as missing colours.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto bytes = Files::ReadAllBytes(shot);
    ASSERT_TRUE(bytes) << "no screenshot at " << shot;
    Texture picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(*bytes));
    // Rows from the bottom: leave out the buttons (lowest 12 %) and the caption (highest 16 %).
    std::vector<int> counts(station.sights.size(), 0);
    // Multiplying before dividing matters in integers, as 12 / 100 alone would be 0. For a height
    // of 640 the loop covers rows 76 to 536.
    for (int y = picture.height() * 12 / 100; y < picture.height() * 84 / 100; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Color32 c = picture.GetPixel(x, y);
            // Each match adds 1, and every sight is tested separately, so one pixel can count for
            // several of them.
            for (std::size_t i = 0; i < station.sights.size(); ++i) counts[i] += station.sights[i].pixel(c);
        }
    }
    // EXPECT rather than ASSERT, so a station that lacks several sights names them all in one run.
    for (std::size_t i = 0; i < station.sights.size(); ++i)
        EXPECT_GE(counts[i], station.sights[i].atLeast) << station.sights[i].what;
}

// The index is what the program receives, so it has to agree with the gallery's own station order.
// The name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(
    Stations, GalleryWindowTest,
    ::testing::Values(
        Station{"GreyOut", 0, {{"greyed crates", kBrightGrey, 800}, {"crates still in colour", kVivid, 800}}},
        Station{"ColourGroups", 1, {{"a house in one of its schemes", kVivid, 3000}}},
        Station{"CirclesAndRings",
                2,
                {{"gold ring dots", Near(230, 180, 60, 60), 600},
                 {"blue circle seats", Near(80, 140, 230, 60), 1500}}},
        Station{
            "FlyingIcons", 3, {{"coins", Near(255, 209, 51), 300}, {"the wallet", Near(51, 140, 77), 300}}},
        Station{"LineDrawing", 4, {{"the drawn line", kVivid, 150}}},
        Station{"FadingRegion", 5, {{"the walker", Near(240, 115, 50, 70), 200}}},
        Station{"GaussianBlur", 6, {{"sharp and blurred tiles", kVivid, 3000}}},
        Station{"BulgingGrid", 7, {{"grid lines", kWhite, 1500}}},
        Station{"SphereMask",
                8,
                {{"coloured blocks inside the sphere", [](const Color32& c) { return Spread(c) > 60; }, 150},
                 {"grey blocks outside", kBrightGrey, 3000}}},
        Station{
            "Joystick", 9, {{"the steered rover", Near(76, 204, 102, 60), 300}, {"the stick", kWhite, 500}}},
        Station{"RecorderHand", 10, {{"the help card's text", kWhite, 200}}},
        Station{"FakeNames", 11, {{"names in the list", kWhite, 1500}}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher::test
