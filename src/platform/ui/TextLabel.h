#pragma once
// A text label on a UI element or a world-space canvas: its text (rich-text tags such as <b>, <color=#f00>
// or <size=40> allowed), colour, size and alignment. Labels let the pointer through to what lies beneath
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

class TextLabel : public Graphic {
  public:
    TextLabel() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    float fontSize() const { return fontSize_; }
    void fontSize(float value) { fontSize_ = value; }
    TextAlignment alignment() const { return alignment_; }
    void alignment(TextAlignment value) { alignment_ = value; }
    // Whether tags are read as formatting; when off they are shown as written.
    bool richText() const { return richText_; }
    void richText(bool value) { richText_ = value; }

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
};

}  // namespace crusher
