#pragma once
// The layout rectangle of a UI element relative to its parent rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), the anchored position of the pivot and the size delta.

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

class UIRect : public Component {
public:
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(const Vector2& value) { anchoredPosition_ = value; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void sizeDelta(const Vector2& value) { sizeDelta_ = value; }
    const Vector2& anchorMin() const { return anchorMin_; }
    void anchorMin(const Vector2& value) { anchorMin_ = value; }
    const Vector2& anchorMax() const { return anchorMax_; }
    void anchorMax(const Vector2& value) { anchorMax_ = value; }
    const Vector2& pivot() const { return pivot_; }
    void pivot(const Vector2& value) { pivot_ = value; }

private:
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
};

}  // namespace crusher
