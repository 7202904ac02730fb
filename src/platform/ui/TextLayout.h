#pragma once
// Places the glyphs of rich text in a rectangle: lines broken at spaces (a word wider than the
// rectangle breaks between letters), explicit line breaks, the nine alignments, line spacing, and
// best fit, which picks the largest size between a minimum and a maximum at which the text fits.
// Coordinates are the rectangle's own: x to the right, y up.

#include <string>
#include <vector>

#include "core/MathTypes.h"
#include "ui/Rect.h"
#include "ui/RichText.h"
#include "ui/TextLabel.h"

namespace crusher {

class Font;
class FontLibrary;

struct TextLayoutSettings {
    Rect rect;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    // Of the font's own line height.
    float lineSpacing = 1.0f;
    std::string family{"DejaVu Sans"};
};

struct PlacedGlyph {
    const Font* font = nullptr;
    int glyph = 0;
    Vector2 pen;  // on the baseline
    float size = 0.0f;
    Color color;
    bool colorTag = false;  // the colour comes from a tag, not the label
    bool italic = false;
    bool syntheticBold = false;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    // The factor best fit applied to every size of the text (1 without best fit).
    float scale = 1.0f;
    int lineCount = 0;
    // The ink-free box of the lines: widths of the laid-out lines, height from the first line's ascent
    // to the last line's descent.
    Rect bounds;
    bool fits = true;
};

class TextLayout {
  public:
    // `baseSize` is the label's font size: best fit scales the runs' sizes by (chosen ÷ baseSize).
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, float baseSize,
                                   const TextLayoutSettings& settings, FontLibrary& fonts);
};

}  // namespace crusher
