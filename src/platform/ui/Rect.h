#pragma once
// An axis-aligned 2-D rectangle: its lower-left corner and its size.

#include "core/MathTypes.h"

namespace crusher {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    static Rect MinMax(const Vector2& lo, const Vector2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace crusher
