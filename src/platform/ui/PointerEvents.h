#pragma once
// What the UI event system tells elements about a pointer (a finger, or the mouse), and the small
// interfaces a component implements to hear of it. The event system looks for a handler from the
// element under the pointer upwards, so a button hears presses on its own title and icon.

#include "core/MathTypes.h"

namespace crusher {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    // The finger id of a touch; −1 for the mouse.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    // Screen pixels, from the lower-left corner.
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    // Movement since the previous event of this pointer.
    Vector2 delta{0.0f};
    bool dragging = false;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the element that took the press, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent when the pointer is released over the element that took the press.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Sent on every move of a pressed pointer once it has moved past the drag threshold.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace crusher
