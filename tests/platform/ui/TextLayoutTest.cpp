/*
 * Lays out text with the shared fonts and checks line breaks, alignment, best-fit sizes and line
 * distances. Lay parses the text and runs the layout, and the other two helpers read a line's
 * width or the baselines from its result. Expected values are derived from measured widths or font
 * metrics, not written as fixed pixels. Y grows upwards here, so the first line has the greatest
 * baseline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Font.h"
#include "ui/FontLibrary.h"
#include "ui/TextLayout.h"

namespace crusher {
namespace {

struct TextLayoutTest : ::testing::Test {
    TextLayoutResult Lay(const std::string& text, TextLayoutSettings settings, float size = 40.0f) {
        // The size goes in twice, as the style of untagged text and as the base size of the
        // layout, and the two must agree.
        return TextLayout::Layout(RichText::Parse(text, {Color::White(), size, false, false}), size, settings,
                                  FontLibrary::Shared());
    }
    // The width of one unbroken line.
    float WidthOf(const std::string& text, float size = 40.0f) {
        TextLayoutSettings wide;
        // The width is far beyond the texts used here and wrapping is off, so the result is the
        // text's natural width.
        wide.rect = {0, 0, 100000, 1000};
        wide.wrap = false;
        return Lay(text, wide, size).bounds.width;
    }
    // Baselines, top line first.
    static std::vector<float> Baselines(const TextLayoutResult& result) {
        std::vector<float> lines;
        for (const PlacedGlyph& glyph : result.glyphs) {
            // Starts a new entry when the baseline differs from the last one, which relies on the
            // glyphs coming line by line. A blank line has no glyphs and leaves no entry.
            if (lines.empty() || glyph.pen.y != lines.back()) lines.push_back(glyph.pen.y);
        }
        return lines;
    }
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesThenBetweenLettersAndAtLineBreaks) {
    // Widths are given as multiples of this word, so the rows hold whatever the font's exact
    // metrics are.
    const float hello = WidthOf("Hello");
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        int lines;
        int inkedLines;  // lines with glyphs
        bool fits;
    };
    // At 1.2 times the word's width one Hello fits and a second does not. A word broken between
    // letters counts as not fitting, though its three lines are laid out. The text with a blank
    // line has 4 lines but 3 with glyphs, and empty text still counts as one line.
    const Case cases[] = {
        {"fits on one line", "Hello world", hello * 3, true, 1, 1, true},
        {"breaks at the space", "Hello world", hello * 1.2f, true, 2, 2, true},
        {"spaces at a break take no room", "Hello     world", hello * 1.2f, true, 2, 2, true},
        {"without wrapping it overflows", "Hello world", hello * 1.2f, false, 1, 1, false},
        {"a long word breaks between letters", "HelloHelloHello", hello * 1.2f, true, 3, 3, false},
        {"explicit line breaks", "a\nb\n\nc", hello * 3, true, 4, 3, true},
        {"empty text", "", hello, true, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutSettings settings;
        settings.rect = {0, 0, c.width, 400};
        settings.wrap = c.wrap;
        const TextLayoutResult result = Lay(c.text, settings);
        EXPECT_EQ(result.lineCount, c.lines);
        EXPECT_EQ(static_cast<int>(Baselines(result).size()), c.inkedLines);
        EXPECT_EQ(result.fits, c.fits);
        // The width is bounded only where the text was wrapped and fits; the small allowance is
        // for rounding in the summed widths.
        if (c.wrap && c.fits) {
            EXPECT_LE(result.bounds.width, c.width + 1e-3f);
        }
    }
}

TEST_F(TextLayoutTest, TheNineAlignmentsPlaceTheTextBlockInTheRectangle) {
    const Rect area{100, 200, 600, 300};
    const float width = WidthOf("Buy $120");
    struct Case {
        TextAlignment alignment;
        float left;  // where the line starts
        int row;     // 0 top, 1 middle, 2 bottom
    };
    // The free width, 600 less the text's, goes half to the left for centred text and wholly to
    // the left for right alignment.
    const float centre = area.x + (area.width - width) / 2, right = area.x + area.width - width;
    const Case cases[] = {
        {TextAlignment::TopLeft, area.x, 0},    {TextAlignment::Top, centre, 0},
        {TextAlignment::TopRight, right, 0},    {TextAlignment::Left, area.x, 1},
        {TextAlignment::Center, centre, 1},     {TextAlignment::Right, right, 1},
        {TextAlignment::BottomLeft, area.x, 2}, {TextAlignment::Bottom, centre, 2},
        {TextAlignment::BottomRight, right, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextLayoutSettings settings;
        settings.rect = area;
        settings.alignment = c.alignment;
        const TextLayoutResult result = Lay("Buy $120", settings);
        EXPECT_NEAR(result.bounds.x, c.left, 0.01f);
        EXPECT_NEAR(result.bounds.width, width, 0.01f);
        // The block's y is its lower edge, so its top is y plus height. The area's top is at 500,
        // its middle at 350 and its bottom at 200, and the three rows are measured from these.
        const float top = result.bounds.y + result.bounds.height;
        const float expectedTop = c.row == 0   ? area.y + area.height
                                  : c.row == 1 ? area.center().y + result.bounds.height / 2
                                               : area.y + result.bounds.height;
        EXPECT_NEAR(top, expectedTop, 0.01f);
        EXPECT_NEAR(result.glyphs.front().pen.x, c.left, 0.01f) << "the first glyph starts the line";
    }
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestWholeSizeThatFits) {
    struct Case {
        const char* name;
        const char* text;
        Rect rect;
        float min, max;
        // Rows with a fixed value are those where the minimum or maximum decides, whatever the
        // font's metrics.
        float expected;  // 0: the largest that fits, found by trying sizes
    };
    // In the rows with 0 the rectangle has to be the limit, not the maximum size. Otherwise one
    // size larger could still fit and the last check would fail.
    const Case cases[] = {
        {"shrinks a long balance", "$123456789", {0, 0, 300, 100}, 10, 120, 0},
        {"grows up to the maximum", "$5", {0, 0, 1000, 1000}, 10, 90, 90},
        {"stops at the minimum", "$123456789012345678901234567890", {0, 0, 50, 20}, 12, 60, 12},
        {"wraps before shrinking", "Buy crusher now", {0, 0, 260, 200}, 10, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutSettings settings;
        settings.rect = c.rect;
        settings.bestFit = true;
        settings.minSize = c.min;
        settings.maxSize = c.max;
        const float base = 40.0f;
        const TextLayoutResult result = Lay(c.text, settings, base);
        // The layout reports a factor on the base size: 2.25 times 40 means that 90 was chosen.
        const float chosen = result.scale * base;
        EXPECT_FLOAT_EQ(chosen, std::round(chosen));
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(chosen, c.expected);
            // The row held at its minimum of 12 does not have to fit its rectangle, so the checks
            // on fitting are skipped for fixed sizes.
            continue;
        }
        EXPECT_TRUE(result.fits);
        // Same rectangle with the search switched off, so the chosen size and the next one can be
        // tried directly.
        TextLayoutSettings fixed = settings;
        fixed.bestFit = false;
        EXPECT_TRUE(Lay(c.text, fixed, chosen).fits);
        EXPECT_FALSE(Lay(c.text, fixed, chosen + 1).fits) << "one size larger would not fit";
    }
}

TEST_F(TextLayoutTest, LineSpacingAndSizeTagsSetTheDistanceBetweenLines) {
    TextLayoutSettings settings;
    settings.rect = {0, 0, 1000, 1000};
    const Font& font = *FontLibrary::Shared().Get(FontLibrary::kDefaultFamily, false).font;
    // The metrics are fractions of the font size, hence the factor 40. The descent is subtracted
    // because it lies below the baseline and is negative.
    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * 40.0f;
    for (const float spacing : {1.0f, 2.0f, 0.5f}) {
        settings.lineSpacing = spacing;
        const std::vector<float> lines = Baselines(Lay("one\ntwo", settings));
        ASSERT_EQ(lines.size(), 2u);
        // Upper less lower baseline is positive, and spacing scales the whole distance: 0.5 brings
        // the lines to half their normal distance.
        EXPECT_NEAR(lines[0] - lines[1], lineHeight * spacing, 0.01f) << spacing;
    }
    settings.lineSpacing = 1.0f;
    const TextLayoutResult tagged = Lay("one\n<size=80>two</size>", settings);
    const std::vector<float> lines = Baselines(tagged);
    ASSERT_EQ(lines.size(), 2u);
    // The second line is set at 80, twice the base of 40, and the distance doubles with it: the
    // size of the lower line decides how far down it goes.
    EXPECT_NEAR(lines[0] - lines[1], lineHeight * 2.0f, 0.01f) << "the larger line is further down";
    EXPECT_EQ(tagged.glyphs.back().size, 80.0f);
}

}  // namespace
}  // namespace crusher
