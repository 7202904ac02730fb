#pragma once
// A text label on a UI element or a world-space canvas: its text (rich-text tags allowed), colour and size.

#include <string>

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    const Color& color() const { return color_; }
    void color(const Color& value) { color_ = value; }
    float fontSize() const { return fontSize_; }
    void fontSize(float value) { fontSize_ = value; }

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 36.0f;
};

}  // namespace crusher
