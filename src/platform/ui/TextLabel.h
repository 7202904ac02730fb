#pragma once
// A text label on a UI element or a world-space canvas: its text (rich-text tags such as <b>, <i>,
// <color=#f00> or <size=40> allowed), font, colour, size, style and alignment, whether long lines wrap,
// the line spacing, and best fit (the largest size between minSize and maxSize at which the text fits
// its rectangle). Labels let the pointer through to what lies beneath
// (a button's title does not hide the button) unless made a raycast target.

#include <string>
#include <string_view>

#include "core/EnumTraits.h"
#include "ui/Graphic.h"

namespace crusher {

template <class T>
class TypeBuilder;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumTraits<TextAlignment> {
    static constexpr std::array entries = {
        std::pair{TextAlignment::TopLeft, "TopLeft"},         std::pair{TextAlignment::Top, "Top"},
        std::pair{TextAlignment::TopRight, "TopRight"},       std::pair{TextAlignment::Left, "Left"},
        std::pair{TextAlignment::Center, "Center"},           std::pair{TextAlignment::Right, "Right"},
        std::pair{TextAlignment::BottomLeft, "BottomLeft"},   std::pair{TextAlignment::Bottom, "Bottom"},
        std::pair{TextAlignment::BottomRight, "BottomRight"},
    };
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

template <>
struct EnumTraits<FontStyle> {
    static constexpr std::array entries = {
        std::pair{FontStyle::Normal, "Normal"},
        std::pair{FontStyle::Bold, "Bold"},
        std::pair{FontStyle::Italic, "Italic"},
        std::pair{FontStyle::BoldItalic, "BoldItalic"},
    };
};

class TextLabel : public Graphic {
  public:
    TextLabel() : Graphic(false) {}

    const std::string& text() const { return text_; }
    // A changed text or size refits a content-size fitter on the label.
    void text(std::string value);
    float fontSize() const { return fontSize_; }
    void fontSize(float value);
    TextAlignment alignment() const { return alignment_; }
    void alignment(TextAlignment value) { alignment_ = value; }
    // Whether tags are read as formatting; when off they are shown as written.
    bool richText() const { return richText_; }
    void richText(bool value) { richText_ = value; }
    // A family name found through fontconfig, or a font file's path.
    const std::string& font() const { return font_; }
    void font(std::string value) { font_ = std::move(value); }
    FontStyle fontStyle() const { return fontStyle_; }
    void fontStyle(FontStyle value) { fontStyle_ = value; }
    bool wrap() const { return wrap_; }
    void wrap(bool value) { wrap_ = value; }
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float value) { lineSpacing_ = value; }
    bool bestFit() const { return bestFit_; }
    void bestFit(bool value) { bestFit_ = value; }
    float minSize() const { return minSize_; }
    void minSize(float value) { minSize_ = value; }
    float maxSize() const { return maxSize_; }
    void maxSize(float value) { maxSize_ = value; }
    // An outline drawn around every glyph, for text over a busy scene; none while its width is 0 or its
    // colour clear. The width is in canvas units, at most an eighth of the text's size.
    const Color& outlineColor() const { return outlineColor_; }
    void outlineColor(const Color& value) { outlineColor_ = value; }
    float outlineWidth() const { return outlineWidth_; }
    void outlineWidth(float value) { outlineWidth_ = value; }

    // The size the text takes: the width of its longest line unwrapped, and the height of its lines
    // wrapped at the element's current width.
    Vector2 preferredSize() const;

    // The text as shown, without its rich-text tags.
    std::string plainText() const { return richText_ ? StripTags(text_) : text_; }
    // Removes tags: "<" name ["=" value] ">" and "</" name ">", where a name is letters, digits, "-" or "_".
    // Anything else in angle brackets ("a < b") stays.
    static std::string StripTags(std::string_view text);

    static void Reflect(TypeBuilder<TextLabel>& type);

  private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    bool richText_ = true;
    std::string font_{"DejaVu Sans"};
    FontStyle fontStyle_ = FontStyle::Normal;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    float minSize_ = 10.0f;
    float maxSize_ = 40.0f;
    Color outlineColor_ = Color(0, 0, 0, 0.6f);
    float outlineWidth_ = 0.0f;
};

}  // namespace crusher
