#pragma once
// The layout rectangle of a UI element relative to its parent rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), the anchored position of the pivot and the size delta.
//
// The object's Transform stays the truth for where the element is: its local x and y are the parent's
// anchor reference point plus the anchored position, so world-position tweens and layout helpers that
// write local positions move the element as anchored-position code sees it. Changing a rectangle's
// shape keeps the anchored positions of itself and of every rectangle below it, as a resized panel
// carries its children along. Until the element wakes, the anchored position is only stored (a file's
// value); waking places the element, keeping the authored z. The root of a world-space canvas is the
// exception: it keeps the pose it was made with.

#include <array>
#include <optional>

#include "core/Component.h"
#include "core/MathTypes.h"
#include "ui/Rect.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Camera;
class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class UIRect : public Component {
  public:
    Vector2 anchoredPosition() const;
    void anchoredPosition(const Vector2& value);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void sizeDelta(const Vector2& value);
    const Vector2& anchorMin() const { return anchorMin_; }
    void anchorMin(const Vector2& value);
    const Vector2& anchorMax() const { return anchorMax_; }
    void anchorMax(const Vector2& value);
    const Vector2& pivot() const { return pivot_; }
    void pivot(const Vector2& value);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    void offsetMin(const Vector2& value);
    Vector2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }
    void offsetMax(const Vector2& value);
    // Size along one axis, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the element's own space, relative to its pivot.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Where the element appears on the screen, in pixels.
    Rect screenRect() const;

    UIRect* parentRect() const;
    // The outermost canvas at or above this element; nullptr outside any canvas.
    Canvas* canvas() const;
    // The camera the element is seen through; nullptr for screen-space overlay (world units are pixels).
    Camera* eventCamera() const;

    // The point of the element's plane under a screen point, in the element's own space; none when the
    // plane is edge-on or behind the camera. Without a camera the screen is the overlay plane.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const UIRect& rect,
                                                                     const Vector2& screen,
                                                                     const Camera* camera);
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const UIRect& rect,
                                                                     const Vector2& screen,
                                                                     const Camera* camera);
    // Through this element's own camera.
    std::optional<Vector2> ScreenPointToLocalPoint(const Vector2& screen) const {
        return ScreenPointToLocalPointInRectangle(*this, screen, eventCamera());
    }
    bool ContainsScreenPoint(const Vector2& screen) const;
    // A world point in the element's own space.
    Vector2 WorldToLocalPoint(const Vector3& world) const;

    void Awake() override;
    static void Reflect(TypeBuilder<UIRect>& type);

  private:
    friend class Canvas;
    // The point of the parent's rectangle the anchored position is measured from, in parent space.
    Vector2 AnchorReference() const;
    void Place(const Vector2& anchored);
    // Applies a change of shape, keeping the anchored positions of this rectangle and all below it.
    template <class Change>
    void Reshape(Change&& change);

    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    bool placed_ = false;
};

}  // namespace crusher
