#pragma once
// A UI image: a tint colour over an optional sprite.

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

class Image : public Component {
public:
    const Color& color() const { return color_; }
    void color(const Color& value) { color_ = value; }

private:
    Color color_ = Color::White();
};

}  // namespace crusher
