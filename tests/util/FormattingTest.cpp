/*
 * Fixes the exact text produced by the number, rich text and colour helpers. Most number tests
 * walk a table of inputs and expected strings, with the input printed on failure. Parsing errors
 * and overflow are told apart by exception type. The last test works on the process-wide active
 * render texture and therefore clears it before it ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "render/RenderTexture.h"
#include "util/Extensions.h"
#include "util/MathsAndPhysics.h"
#include "util/NumberFormat.h"
#include "util/NumberFormatError.h"

namespace crusher {
namespace {

TEST(NumberFormatting, FormatAsDottedGroupsWithDotsAndRoundsHalfAwayFromZero) {
    // Commas in the input are accepted as group marks and dropped, a sign may lead or trail, and
    // outer spaces are ignored. 1234.5 rounds to 1235 and prints as 1.235, while -0.4 rounds to
    // zero and loses its sign. The last entry is 2^96 - 1, far beyond what a double holds exactly.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1.234.567"},
        {"1234.5", "1.235"},
        {"999", "999"},
        {"0", "0"},
        {"1000", "1.000"},
        {"-1234.5", "-1.235"},
        {"1,234,567.49", "1.234.567"},
        {"0.5", "1"},
        {"-0.4", "0"},
        {".5", "1"},
        {"5.", "5"},
        {"  +42 ", "42"},
        {"42-", "-42"},
        {"000123", "123"},
        {"999999.5", "1.000.000"},
        {"79228162514264337593543950335", "79.228.162.514.264.337.593.543.950.335"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Extensions::FormatAsDotted(text), expected) << text;
    const char* none = nullptr;
    // A null pointer reads as zero, whereas empty text is refused.
    EXPECT_EQ(Extensions::FormatAsDotted(none), "0");
}

TEST(NumberFormatting, TheDottedFormatIsEnUsWithDotsForGroups) {
    EXPECT_EQ(Extensions::culture().name, "en-US");
    EXPECT_FALSE(Extensions::culture().useUserOverride);
    // The dots belong to a separate format object, so changing it must not alter the culture's own
    // comma.
    EXPECT_EQ(Extensions::culture().numberFormat.groupSeparator, ",") << "the culture itself is untouched";
    EXPECT_EQ(Extensions::nfi().groupSeparator, ".");
    EXPECT_EQ(Extensions::nfi().decimalSeparator, ".");
}

TEST(NumberFormatting, FormatAsDottedRefusesTextThatIsNotANumber) {
    // Misplaced group marks, repeated signs, exponents, inner spaces and hexadecimal are refused,
    // as is text without digits.
    for (const char* text : {"", " ", "abc", "12a", "1.2.3", "1,,2", ",12", "1,", "--1", "-1-", "1e5", ".",
                             "-", "1 000", "0x10"}) {
        EXPECT_THROW(Extensions::FormatAsDotted(text), NumberFormatError) << '"' << text << '"';
    }
    // One above the largest accepted value is well-formed text, so it raises overflow_error and
    // not NumberFormatError.
    EXPECT_THROW(Extensions::FormatAsDotted("79228162514264337593543950336"), std::overflow_error);
}

TEST(NumberFormatting, FormatAsCommaGroupsIntegers) {
    // -100 guards against a comma straight after the sign. INT_MIN has no positive counterpart in
    // an int, so plain negation would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-100, "-100"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Extensions::FormatAsComma(value), expected) << value;
}

TEST(NumberFormatting, FormatNumberPicksTheSuffixByTheUnroundedValue) {
    // The cases use k from 10,000 and M from 1,000,000, with up to two decimals, but up to one
    // from 100,000 and again from 100,000,000. So 12345 gives 12.35k and 123456 gives 123.5k.
    // Because the raw value picks the form, 9999.6 prints as 10,000 and not 10k. Negative numbers
    // get no suffix, even at -2,000,000.
    const std::pair<float, const char*> cases[] = {
        {250000000.0f, "250M"},
        {123456789.0f, "123.5M"},
        {100050000.0f, "100.1M"},  // 100.05 is just below in binary; the decimal digits round up
        {100000000.0f, "100M"},
        {1500000.0f, "1.5M"},
        {1005000.0f, "1.01M"},
        {9999999.0f, "10M"},
        {1000000.0f, "1M"},
        {123456.0f, "123.5k"},
        {100000.0f, "100k"},
        {12500.0f, "12.5k"},
        {12345.0f, "12.35k"},
        {15000.0f, "15k"},
        {10000.0f, "10k"},
        {9999.0f, "9,999"},
        {9999.6f, "10,000"},
        {42.6f, "43"},
        {2.5f, "3"},
        {0.4f, "0"},
        {0.0f, "0"},
        {-0.4f, "0"},
        {-2.5f, "-3"},
        {-2000000.0f, "-2,000,000"},
    };
    for (const auto& [num, expected] : cases) EXPECT_EQ(MathsAndPhysics::FormatNumber(num), expected) << num;
    // Non-finite values come out as words, without grouping or suffix.
    EXPECT_EQ(MathsAndPhysics::FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(MathsAndPhysics::FormatNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberFormatting, PatternsBeyondTheSupportedOnesAreRefused) {
    // N alone means two decimals. In custom patterns 0 forces a digit and # drops an insignificant
    // zero, so 0 under "#" gives empty text, and 12.0 under "0.##" loses its decimal point too.
    // Other characters, such as "$" and " each", are copied.
    EXPECT_EQ(NumberFormat::Format(1234.565, "N2"), "1,234.57");
    EXPECT_EQ(NumberFormat::Format(1234.5, "N"), "1,234.50");
    EXPECT_EQ(NumberFormat::Format(1.5, "0.00"), "1.50");
    EXPECT_EQ(NumberFormat::Format(5, "00"), "05");
    EXPECT_EQ(NumberFormat::Format(0, "#"), "");
    EXPECT_EQ(NumberFormat::Format(12.0, "$#,0.## each"), "$12 each");
    // Percent, exponent, trailing comma scaling, sections and quoted literals raise an error
    // instead of giving wrong text.
    for (const char* pattern : {"", "k", "X4", "0%", "0.0E+0", "0,", "0.0.0", "#;(#)", "0'x'"}) {
        EXPECT_THROW(NumberFormat::Format(1.0, pattern), NumberFormatError) << '"' << pattern << '"';
    }
}

TEST(RichText, WrappersAndColours) {
    // A colour given as text is inserted unchanged, with its "#"; a Color becomes six hex digits
    // without one. Channels are clamped first, so (2, -1, 0.5) gives FF, 00 and 80, and NaN counts
    // as 0. Alpha is not written.
    const std::pair<std::string, const char*> cases[] = {
        {Extensions::Bold("x"), "<b>x</b>"},
        {Extensions::Italic("x"), "<i>x</i>"},
        {Extensions::Size("x", 12), "<size=12>x</size>"},
        {Extensions::SetColor("x", std::string_view("#12ab34")), "<color=#12ab34>x</color>"},
        {Extensions::SetColor("x", Color(1, 0, 0, 1)), "<color=FF0000>x</color>"},
        {Extensions::SetColor("x", Color(2, -1, 0.5f, 0)), "<color=FF0080>x</color>"},
        {Extensions::SetColor("x", Color(0.1f, 0.2f, std::nanf(""), 1)), "<color=1A3300>x</color>"},
        {Extensions::ColorWhite("x"), "<color=white>x</color>"},
        {Extensions::ColorBlack("x"), "<color=black>x</color>"},
        {Extensions::ColorRed("x"), "<color=red>x</color>"},
        {Extensions::ColorGreen("x"), "<color=green>x</color>"},
        {Extensions::ColorBlue("x"), "<color=blue>x</color>"},
        {Extensions::Bold(Extensions::ColorRed("$5")), "<b><color=red>$5</color></b>"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(RichText, AddSpacesToSentenceMarksEveryCapital) {
    // A leading capital gets a space as well. The bytes \xC3\x96 are a UTF-8 letter outside A to
    // Z, so no space goes before them.
    const std::pair<const char*, const char*> cases[] = {
        {"MyBigCrusher", " My Big Crusher"},
        {"ABC", " A B C"},
        {"lower case", "lower case"},
        {"\xC3\x96lKann", "\xC3\x96l Kann"},  // only A to Z
        {"", ""},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(Extensions::AddSpacesToSentence(input), expected);
}

TEST(ColourHelpers, AlphaReplacesOnlyTheAlpha) {
    const Color colour(0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_EQ(Extensions::SetAlpha(colour, 0.5f), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(Extensions::WithAlpha(colour, 0.0f), Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST(ColourHelpers, SetRenderTextureColorFillsTheTargetAndKeepsTheActiveOne) {
    // This target is active but not yet created, which lets the test detect any drawing into it by
    // mistake.
    const auto screenshot = std::make_shared<RenderTexture>(4, 2);
    const auto target = std::make_shared<RenderTexture>(3, 3);
    RenderTexture::active(screenshot);
    Extensions::SetRenderTextureColor(target, Color(1, 0, 0, 0.5f));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target->ReadPixel(x, y), (Color32{255, 0, 0, 128})) << x << ", " << y;
    EXPECT_EQ(RenderTexture::active(), screenshot);
    EXPECT_FALSE(screenshot->IsCreated()) << "the previously active target is not touched";

    // A null target is accepted and leaves the active one in place.
    Extensions::SetRenderTextureColor(nullptr, Color::Black());
    EXPECT_EQ(RenderTexture::active(), screenshot);
    // The active target is static state; clearing it keeps later tests from inheriting this one.
    RenderTexture::active(nullptr);
}

}  // namespace
}  // namespace crusher
