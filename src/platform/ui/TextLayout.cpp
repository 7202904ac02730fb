/*
 * Lays out styled text in three stages: the runs become one flat list of characters with font,
 * glyph and kerning looked up, that list is measured into lines at a given scale, and the lines
 * are then walked again to place glyphs. Best fit repeats only the measuring, in a binary search
 * over whole sizes, so font lookups happen once per layout. Character sizes stay unscaled in the
 * list, and measuring and placing both multiply by the scale. Lines refer to the list by index, so
 * it must stay unchanged from measuring to placing.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/Font.h"
#include "ui/FontLibrary.h"

namespace crusher {

namespace {
constexpr char32_t kNewLine = U'\n';

struct Char {
    char32_t c = 0;
    const Font* font = nullptr;
    int glyph = 0;
    float size = 0.0f;  // before best fit
    Color color;
    bool colorTag = false;
    bool italic = false;
    bool syntheticBold = false;
    float kerning = 0.0f;  // per em, against the previous character
};

// A half-open range of the character list. Trailing spaces lie inside the range but are left out
// of the width, and the space or newline a line breaks at belongs to neither line. Descent is kept
// as a positive distance below the baseline.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.0f;
    float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
};

struct Measured {
    std::vector<Line> lines;
    float width = 0.0f, height = 0.0f;
    bool brokeWord = false;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

std::vector<Char> Resolve(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                          FontLibrary& fonts) {
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        const FontLibrary::Face face = fonts.Get(settings.family, run.style.bold);
        // Without a font there is nothing to measure or draw, so the whole run is dropped; later
        // code can then use the font pointer unchecked.
        if (!face.font) continue;
        for (char32_t c : run.text) {
            // Dropping carriage returns makes "\r\n" count as one line break.
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            Char ch{.c = c, .font = face.font, .size = run.style.size, .color = run.style.color};
            ch.colorTag = run.style.colorTag;
            ch.italic = run.style.italic;
            ch.syntheticBold = face.syntheticBold;
            if (c != kNewLine) {
                ch.glyph = face.font->GlyphOrReplacement(c);
                const Char* previous = chars.empty() ? nullptr : &chars.back();
                // Kerning needs two glyph indices of the same font, and a character after a
                // newline has no neighbour on its line. The previous character may come from an
                // earlier run.
                if (previous && previous->font == face.font && previous->c != kNewLine)
                    ch.kerning = face.font->Kerning(previous->glyph, ch.glyph);
            }
            chars.push_back(ch);
        }
    }
    return chars;
}

// A newline is given no width because it keeps glyph 0 and has no kerning looked up.
float AdvanceOf(const Char& ch) {
    return ch.c == kNewLine ? 0.0f : (ch.font->Advance(ch.glyph) + ch.kerning) * ch.size;
}

// Breaks lines greedily at the given scale without placing anything, so best fit can call it once
// for each size it tries.
Measured Measure(const std::vector<Char>& chars, float scale, const TextLayoutSettings& settings,
                 const Font* defaultFont, float baseSize) {
    Measured out;
    const float width = settings.rect.width;
    const auto finish = [&](std::size_t begin, std::size_t end) {
        Line line{begin, end};
        // Spaces at the end of a line take no part in its width, so centred and right-aligned text
        // is not pushed aside by them.
        std::size_t inked = end;
        while (inked > begin && IsSpace(chars[inked - 1].c)) --inked;
        for (std::size_t i = begin; i < end; ++i) {
            const Char& ch = chars[i];
            const float size = ch.size * scale;
            if (i < inked) line.width += AdvanceOf(ch) * scale;
            line.ascent = std::max(line.ascent, ch.font->ascent() * size);
            line.descent = std::max(line.descent, -ch.font->descent() * size);
            line.gap = std::max(line.gap, ch.font->lineGap() * size);
        }
        // A blank line has no characters to take metrics from; the family's regular face at the
        // base size gives it a height.
        if (begin == end && defaultFont) {
            line.ascent = defaultFont->ascent() * baseSize * scale;
            line.descent = -defaultFont->descent() * baseSize * scale;
            line.gap = defaultFont->lineGap() * baseSize * scale;
        }
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    };

    float x = 0.0f;
    std::size_t lineStart = 0;
    std::size_t lastSpace = chars.size();  // none on this line
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& ch = chars[i];
        if (ch.c == kNewLine) {
            finish(lineStart, i);
            lineStart = i + 1;
            x = 0.0f;
            lastSpace = chars.size();
            continue;
        }
        const float advance = AdvanceOf(ch) * scale;
        // A space does not cause a break, it hangs over the edge. The test against lineStart
        // leaves at least one character on a line, even in a rectangle narrower than a single
        // letter.
        if (settings.wrap && !IsSpace(ch.c) && x + advance > width + 1e-3f && i > lineStart) {
            if (lastSpace < chars.size()) {
                finish(lineStart, lastSpace);
                // The space is skipped and the letters after it move down. With advances of 10 and
                // a width of 40, "ab cd" overflows at "d": the first line is "ab", and x restarts
                // at 10 for the "c" already passed.
                lineStart = lastSpace + 1;
                x = 0.0f;
                for (std::size_t j = lineStart; j < i; ++j) x += AdvanceOf(chars[j]) * scale;
                lastSpace = chars.size();
            }
            // Still too wide with no space left to break at, so the word is split before this
            // character.
            if (x + advance > width + 1e-3f && i > lineStart) {
                out.brokeWord = true;
                finish(lineStart, i);
                lineStart = i;
                x = 0.0f;
            }
        }
        if (IsSpace(ch.c)) lastSpace = i;
        x += advance;
    }
    // The last line is added even when empty, so empty text has one line and "a\n" has two.
    finish(lineStart, chars.size());

    // With ascent 8, descent 2, gap 1 and spacing 1, three lines take 8 + 11 + 11 + 2 = 32. The
    // baseline steps in Layout use the same terms and must change together with these.
    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        const Line& line = out.lines[k];
        if (k == 0)
            out.height += line.ascent;
        else
            out.height += (line.ascent + line.descent + line.gap) * settings.lineSpacing;
        if (k + 1 == out.lines.size()) out.height += line.descent;
    }
    return out;
}

// With wrapping on, the line breaks deal with the width, so a split word is the sign of a size too
// large. Without wrapping the widest line is compared instead.
bool Fits(const Measured& measured, const TextLayoutSettings& settings) {
    constexpr float kSlack = 1e-2f;
    return measured.height <= settings.rect.height + kSlack && !measured.brokeWord &&
           (settings.wrap || measured.width <= settings.rect.width + kSlack);
}

// Column and Row rely on TextAlignment listing its values row by row, three to a row: Right is 5,
// so column 2 and row 1.
int Column(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
}
int Row(TextAlignment alignment) {
    return static_cast<int>(alignment) / 3;  // 0 top, 1 middle, 2 bottom
}
}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, float baseSize,
                                    const TextLayoutSettings& settings, FontLibrary& fonts) {
    TextLayoutResult result;
    const std::vector<Char> chars = Resolve(runs, settings, fonts);
    const Font* defaultFont = fonts.Get(settings.family, false).font;
    // The base size divides the chosen size below, so it must not be zero.
    baseSize = baseSize > 0.0f ? baseSize : 1.0f;

    float scale = 1.0f;
    Measured measured;
    if (settings.bestFit) {
        // Whole sizes, as a designer sets them; the largest that fits, else the smallest allowed.
        int lo = static_cast<int>(std::floor(std::min(settings.minSize, settings.maxSize)));
        int hi = static_cast<int>(std::floor(std::max(settings.minSize, settings.maxSize)));
        lo = std::max(lo, 1);
        hi = std::max(hi, lo);
        int best = lo;
        // From 10 to 40 the first try is 25; if it fits, the search goes on in 26 to 40, otherwise
        // in 10 to 24. This counts on a smaller size fitting whenever a larger one does.
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (Fits(Measure(chars, static_cast<float>(mid) / baseSize, settings, defaultFont, baseSize),
                     settings)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        scale = static_cast<float>(best) / baseSize;
    }
    measured = Measure(chars, scale, settings, defaultFont, baseSize);
    result.scale = scale;
    result.fits = Fits(measured, settings);
    result.lineCount = static_cast<int>(measured.lines.size());

    const Rect& area = settings.rect;
    // With y up, the text hangs down from its top edge. In an area from 0 to 100, text 40 high has
    // its top at 100, 70 or 40 for the top, middle and bottom rows.
    float top = area.y + area.height;
    if (Row(settings.alignment) == 1) top = area.y + (area.height + measured.height) * 0.5f;
    if (Row(settings.alignment) == 2) top = area.y + measured.height;
    result.bounds = {area.x, top - measured.height, 0.0f, measured.height};

    float baseline = top;
    float left = area.x + area.width, right = area.x;
    for (std::size_t k = 0; k < measured.lines.size(); ++k) {
        const Line& line = measured.lines[k];
        baseline -= k == 0 ? line.ascent : (line.ascent + line.descent + line.gap) * settings.lineSpacing;
        float x = area.x;
        if (Column(settings.alignment) == 1) x += (area.width - line.width) * 0.5f;
        if (Column(settings.alignment) == 2) x += area.width - line.width;
        left = std::min(left, x);
        right = std::max(right, x + line.width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Char& ch = chars[i];
            const float size = ch.size * scale;
            // Kerning moves the pen before the glyph and the advance after it; together they equal
            // AdvanceOf, which keeps the placed line as wide as the measured one.
            x += ch.kerning * size;
            if (!IsSpace(ch.c)) {
                result.glyphs.push_back({.font = ch.font,
                                         .glyph = ch.glyph,
                                         .pen = {x, baseline},
                                         .size = size,
                                         .color = ch.color,
                                         .colorTag = ch.colorTag,
                                         .italic = ch.italic,
                                         .syntheticBold = ch.syntheticBold});
            }
            x += ch.font->Advance(ch.glyph) * size;
        }
    }
    if (right >= left) {
        result.bounds.x = left;
        result.bounds.width = right - left;
    }
    return result;
}

}  // namespace crusher
