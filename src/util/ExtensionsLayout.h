#pragma once
// UI rectangle helpers of Extensions: scale, pivot and anchors, placing a corner on a point, resizing
// about the pivot, and scrolling a scroll view's content to an item. Below, w × h is the rectangle's own
// size and (px, py) its pivot.

#include "core/MathTypes.h"

namespace crusher {

class ScrollView;
class UIRect;

class ExtensionsLayout {
  public:
    static void SetDefaultScale(UIRect& trans);
    // Pivot, then minimum anchor, then maximum anchor.
    static void SetPivotAndAnchors(UIRect& trans, const Vector2& aVec);

    // Local position from a 2-D point, keeping the local z: the pivot itself, or the pivot placed so the
    // named corner lands on `newPos`.
    static void SetPositionOfPivot(UIRect& trans, const Vector2& newPos);
    static void SetLeftBottomPosition(UIRect& trans, const Vector2& newPos);
    static void SetLeftTopPosition(UIRect& trans, const Vector2& newPos);
    static void SetRightBottomPosition(UIRect& trans, const Vector2& newPos);
    static void SetRightTopPosition(UIRect& trans, const Vector2& newPos);

    // Grows or shrinks about the pivot: of a change d, d·p goes to the lower/left side and d·(1 − p) to
    // the upper/right one.
    static void SetSize(UIRect& trans, const Vector2& newSize);
    static void SetWidth(UIRect& trans, float newSize);
    static void SetHeight(UIRect& trans, float newSize);

    // Moves `contentPanel` along one axis so that `item` comes into view: by the offset between the two
    // in the scroll view's space, less the item's size delta on that axis.
    static void SetSnapToChild(ScrollView& scrollRect, UIRect& contentPanel, UIRect& item, bool isX);
};

}  // namespace crusher
