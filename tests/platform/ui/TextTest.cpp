/*
 * Checks the path from text to drawn glyphs: markup and UTF-8 are decoded to code points, a font
 * library picks a face, the font maps code points to glyph indices, and an atlas packs the glyphs'
 * distance-field images. The default font is a real one, so the checks on ink and outlines run on
 * actual letter shapes. Font failures are provoked with files in a temporary folder while a log
 * capture counts what is reported. Each library under test is built afresh for its test or case,
 * so no cached face or earlier report carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/Files.h"
#include "io/Log.h"
#include "support/TempProfile.h"
#include "ui/Font.h"
#include "ui/FontLibrary.h"
#include "ui/GlyphAtlas.h"
#include "ui/RichText.h"

namespace crusher {
namespace {

// The loop has no increment of its own: NextCodePoint takes the index by reference and moves it
// on. It must advance even on a malformed byte, or this would never end.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(RichText::NextCodePoint(text, i));
    return out;
}

TEST(TextTest, EveryTurkishLetterHasItsOwnGlyphWithInk) {
    FontLibrary fonts;
    GlyphAtlas atlas;
    for (const bool bold : {false, true}) {
        // The bold face is checked separately because it is a font of its own, with its own
        // character map and outlines.
        const FontLibrary::Face face = fonts.Get(FontLibrary::kDefaultFamily, bold);
        ASSERT_NE(face.font, nullptr);
        EXPECT_FALSE(face.syntheticBold) << "DejaVu Sans has a bold face";
        for (const char32_t c : Decode("İşğüöçıĞŞÜÖÇ")) {
            const int glyph = face.font->GlyphIndex(c);
            // Index 0 is the glyph a TrueType font shows for characters it lacks, so a nonzero
            // index proves the letter is mapped.
            EXPECT_NE(glyph, 0) << "U+" << std::hex << static_cast<unsigned>(c)
                                << " is the missing-glyph box";
            EXPECT_NE(glyph, face.font->replacementGlyph());
            const GlyphAtlas::Glyph& packed = atlas.Get(*face.font, glyph);
            // A mapped glyph could still be blank, so the packed pixels are checked as well as the
            // index.
            EXPECT_GT(atlas.Coverage(packed), 20)
                << "U+" << std::hex << static_cast<unsigned>(c) << " has no ink";
        }
    }
}

TEST(TextTest, TheAtlasGrowsAndKeepsTheGlyphsItHolds) {
    FontLibrary fonts;
    const Font& font = *fonts.Get(FontLibrary::kDefaultFamily, false).font;
    // The small starting size forces growth within this test.
    GlyphAtlas atlas(64);
    // Kept as a copy, so the comparisons below use the place handed out before the atlas grew.
    const GlyphAtlas::Glyph first = atlas.Get(font, font.GlyphIndex(U'A'));
    // Reads through the atlas on every call, so it sees the current buffer even if growth has
    // replaced it. There is one byte per pixel, row after row: for a glyph at x 3, y 2, its second
    // row starts at 3 * width + 3.
    const auto pixelsOf = [&](const GlyphAtlas::Glyph& glyph) {
        std::vector<std::uint8_t> out;
        for (int row = 0; row < glyph.height; ++row) {
            const auto start = atlas.pixels().begin() + (glyph.y + row) * atlas.width() + glyph.x;
            out.insert(out.end(), start, start + glyph.width);
        }
        return out;
    };
    // Must be taken before the loop below makes the atlas grow, since it is the reference for the
    // pixel comparison.
    const std::vector<std::uint8_t> before = pixelsOf(first);
    std::vector<GlyphAtlas::Glyph> packed;
    // The printable ASCII range without the space is 94 characters. It includes 'A', so a glyph
    // that is already packed is asked for again too.
    for (char32_t c = U'!'; c <= U'~'; ++c) packed.push_back(atlas.Get(font, font.GlyphIndex(c)));
    EXPECT_GT(atlas.height(), 64) << "ninety glyphs do not fit in 64 rows";
    EXPECT_EQ(atlas.Get(font, font.GlyphIndex(U'A')).y, first.y) << "a glyph stays where it was packed";
    EXPECT_EQ(pixelsOf(first), before);
    // No two glyphs overlap.
    for (std::size_t i = 0; i < packed.size(); ++i) {
        for (std::size_t j = i + 1; j < packed.size(); ++j) {
            const auto& a = packed[i];
            const auto& b = packed[j];
            // Rectangles are half-open, so touching counts as apart: x 0 with width 10 ends where
            // a neighbour at x 10 begins. One separated axis is enough.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            // Empty glyphs occupy no pixels, and two characters may share one glyph and so one
            // place. Neither counts as an overlap.
            EXPECT_TRUE(apart || a.empty() || b.empty() || (a.x == b.x && a.y == b.y)) << i << " and " << j;
        }
    }
}

TEST(TextTest, ACharacterMissingFromTheFontDrawsTheReplacement) {
    FontLibrary fonts;
    const Font& font = *fonts.Get(FontLibrary::kDefaultFamily, false).font;
    const char32_t missing = 0x10FFFD;  // private use: in no font
    EXPECT_EQ(font.GlyphIndex(missing), 0);
    EXPECT_NE(font.replacementGlyph(), 0);
    EXPECT_EQ(font.GlyphOrReplacement(missing), font.replacementGlyph());
    GlyphAtlas atlas;
    EXPECT_GT(atlas.Coverage(atlas.Get(font, font.replacementGlyph())), 20);
}

TEST(TextTest, TheFastDistanceFieldAgreesWithTheExactOneNearTheOutline) {
    FontLibrary fonts;
    constexpr float kPerPixel = GlyphAtlas::kPerPixel;
    for (const bool bold : {false, true}) {
        const Font& font = *fonts.Get(FontLibrary::kDefaultFamily, bold).font;
        for (const char32_t c : Decode("$0Wgİş@")) {
            SCOPED_TRACE(static_cast<unsigned>(c));
            const int glyph = font.GlyphIndex(c);
            // Both renderers get the same arguments, so their pixel values share one scale:
            // kOnEdge on the outline, changing by kPerPixel for each pixel of distance.
            const auto fast = font.RenderSdf(glyph, 48, 6, GlyphAtlas::kOnEdge, kPerPixel);
            const auto exact = font.RenderExactSdf(glyph, 48, 6, GlyphAtlas::kOnEdge, kPerPixel);
            ASSERT_GT(exact.width, 0);
            // The same pixel grid, give or take a border column or row.
            const int dx = static_cast<int>(exact.left - fast.left),
                      dy = static_cast<int>(fast.top - exact.top);
            EXPECT_LE(std::abs(dx), 1);
            EXPECT_LE(std::abs(dy), 1);
            int compared = 0;
            double worst = 0.0, total = 0.0;
            for (int y = 0; y < exact.height; ++y) {
                for (int x = 0; x < exact.width; ++x) {
                    // Moves from the exact image's grid to the fast one's. If exact.left is -7 and
                    // fast.left is -6, dx is -1, and the exact image's column 0 has no partner in
                    // the fast image.
                    const int fx = x + dx, fy = y + dy;
                    // The border column or row that only one image has is left out, which also
                    // keeps the index below in bounds.
                    if (fx < 0 || fy < 0 || fx >= fast.width || fy >= fast.height) continue;
                    const int want = exact.pixels[static_cast<std::size_t>(y * exact.width + x)];
                    // Within two pixels of the outline, where the edge and its smoothing are drawn.
                    if (std::abs(want - GlyphAtlas::kOnEdge) > 2 * kPerPixel) continue;
                    const int got = fast.pixels[static_cast<std::size_t>(fy * fast.width + fx)];
                    // Dividing by kPerPixel turns a difference in stored values into a distance in
                    // pixels, the unit of the limits below.
                    worst = std::max(worst, std::abs(got - want) / static_cast<double>(kPerPixel));
                    total += std::abs(got - want) / static_cast<double>(kPerPixel);
                    ++compared;
                }
            }
            // Without enough compared pixels the limits would say little: with none at all, worst
            // would stay 0 and pass.
            EXPECT_GT(compared, 50);
            // On average within a sixth of a pixel. Single pixels at sharp corners differ more, and where
            // a glyph's parts overlap (the cedilla of ş) the reference itself measures to hidden edges.
            EXPECT_LT(total / compared, 0.15) << "pixels off the outline on average";
            EXPECT_LT(worst, 1.5) << "pixels off the outline at worst";
        }
    }
}

TEST(TextTest, AMissingFontFallsBackWithOneLogLine) {
    test::TempProfile folder;
    // The path lies in an existing folder, but no file is ever written there.
    const std::string gone = (folder.folder() / "Gone.ttf").string();
    struct Case {
        const char* name;
        std::string family;
        std::string expected;  // in the one line
    };
    const std::vector<Case> cases = {
        {"unknown family", "No Such Family 42", "No Such Family 42"},
        {"missing file", gone, gone + ": no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library for each case, because a library reports an unusable family once and then
        // stays quiet about it.
        FontLibrary fonts;
        LogCapture log;
        const FontLibrary::Face regular = fonts.Get(c.family, false);
        const FontLibrary::Face bold = fonts.Get(c.family, true);
        // The third request repeats the first. Together with the bold one it shows that neither
        // asking again nor another weight adds a second line.
        fonts.Get(c.family, false);
        ASSERT_NE(regular.font, nullptr);
        ASSERT_NE(bold.font, nullptr);
        EXPECT_NE(regular.font->GlyphIndex(U'$'), 0) << "the stand-in draws text";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log.lines()[0].text.rfind("#Font: ", 0), 0u);
    }
}

TEST(TextTest, ADamagedFontFileIsNamedAndSkipped) {
    test::TempProfile folder;
    // A real font cut short (its tables point past the end), and bytes that are no font at all.
    const auto bytes =
        Files::ReadAllBytes(FontLibrary::Shared().Get(FontLibrary::kDefaultFamily, false).font->name());
    // The default font's name doubles as its file path, which is how its bytes can be read here.
    ASSERT_TRUE(bytes);
    const std::string real(bytes->begin(), bytes->end());
    // Were the font no longer than 4096 bytes, substr would return it whole and the truncated case
    // would hold a valid font.
    ASSERT_GT(real.size(), 4096u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {{"Truncated.ttf", real.substr(0, 4096)},
                                     {"Garbage.ttf", std::string(2000, '\x7f')},
                                     {"Empty.ttf", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.folder() / c.name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before FromFile opens the file. Binary mode keeps newline bytes from being
        // translated on Windows.
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string problem;
        EXPECT_EQ(Font::FromFile(file, &problem), nullptr);
        EXPECT_FALSE(problem.empty());

        FontLibrary fonts;
        LogCapture log;
        // The same file is now requested through the library, which has to log the failure and
        // hand out another font instead of null.
        const FontLibrary::Face face = fonts.Get(file.string(), false);
        ASSERT_NE(face.font, nullptr) << "another font stands in";
        EXPECT_NE(face.font->name(), file.string());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
    }
}

TEST(TextTest, RichTextTagsSetColourSizeAndStyle) {
    const TextStyle base{Color::White(), 36.0f, false, false};
    struct Expected {
        std::u32string text;
        Color color;
        float size;
        bool bold, italic;
    };
    struct Case {
        const char* text;
        std::vector<Expected> runs;
    };
    const Color red(1, 0, 0, 1);
    // Adjacent text with equal style forms one run, so dropped tags leave "abcd" whole. Closing
    // <b> also ends the <size=20> opened inside it, which returns y to 36. In #FF000080 the last
    // two digits are alpha: 0x80 is 128, hence 128 / 255.
    const Case cases[] = {
        {"plain", {{U"plain", Color::White(), 36, false, false}}},
        {"<b>B</b>x", {{U"B", Color::White(), 36, true, false}, {U"x", Color::White(), 36, false, false}}},
        {"<i>i</i>", {{U"i", Color::White(), 36, false, true}}},
        {"<color=#f00>r</color>", {{U"r", red, 36, false, false}}},
        {"<color=#FF000080>h</color>", {{U"h", Color(1, 0, 0, 128 / 255.0f), 36, false, false}}},
        {"<color=FF0000>r</color>", {{U"r", red, 36, false, false}}},
        {"<color=red>r</color>", {{U"r", red, 36, false, false}}},
        {"<#00ff00>g", {{U"g", Color(0, 1, 0, 1), 36, false, false}}},
        {"<size=50>big</size>$",
         {{U"big", Color::White(), 50, false, false}, {U"$", Color::White(), 36, false, false}}},
        {"<b><size=20>x</b>y",
         {{U"x", Color::White(), 20, true, false}, {U"y", Color::White(), 36, false, false}}},
        // Unreadable values and unknown tags are dropped without effect; stray closings are ignored.
        {"<size=huge>a</size><color=#zzz>b</color><u>c</u></b>d",
         {{U"abcd", Color::White(), 36, false, false}}},
        {"a < b", {{U"a < b", Color::White(), 36, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextRun> runs = RichText::Parse(c.text, base);
        // Stops here on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_TRUE(runs[i].text == c.runs[i].text) << "run " << i;
            EXPECT_NEAR(runs[i].style.color.r, c.runs[i].color.r, 1e-3f);
            EXPECT_NEAR(runs[i].style.color.g, c.runs[i].color.g, 1e-3f);
            EXPECT_NEAR(runs[i].style.color.a, c.runs[i].color.a, 1e-3f);
            EXPECT_EQ(runs[i].style.size, c.runs[i].size);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].style.italic, c.runs[i].italic);
        }
    }
    // With the last argument false, tags are not interpreted and stay in the text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", base, false)[0].text, U"<b>x</b>") << "shown as written";
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    // The bad byte becomes a single U+FFFD and the b after it survives.
    EXPECT_EQ(Decode("a\xff"
                     "b"),
              U"a\uFFFDb")
        << "bytes that are not UTF-8";
}

}  // namespace
}  // namespace crusher
