/*
 * Places and sizes UI rectangles by turning a wanted corner, size or child into the values the
 * rectangle stores. The corner setters work out where the pivot must sit and write it through one
 * local helper that leaves depth alone. Width and height changes both go through the two-axis
 * resize, which moves the offsets. Snapping works on the anchored position instead.
 */
#include "util/ExtensionsLayout.h"

#include "core/Transform.h"
#include "ui/ScrollView.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {

void SetLocal(UIRect& trans, float x, float y) {
    Transform& transform = trans.transform();
    transform.localPosition({x, y, transform.localPosition().z});
}

}  // namespace

void ExtensionsLayout::SetDefaultScale(UIRect& trans) {
    trans.transform().localScale(Vector3(1.0f));
}

void ExtensionsLayout::SetPivotAndAnchors(UIRect& trans, const Vector2& aVec) {
    trans.pivot(aVec);
    trans.anchorMin(aVec);
    trans.anchorMax(aVec);
}

void ExtensionsLayout::SetPositionOfPivot(UIRect& trans, const Vector2& newPos) {
    SetLocal(trans, newPos.x, newPos.y);
}

void ExtensionsLayout::SetLeftBottomPosition(UIRect& trans, const Vector2& newPos) {
    const Vector2 pivot = trans.pivot();
    const Rect rect = trans.rect();
    // The pivot lies pivot * size in from the lower left corner. With a 200 by 100 rectangle, a
    // centred pivot and newPos (10, 20), it goes to (110, 70).
    SetLocal(trans, newPos.x + pivot.x * rect.width, newPos.y + pivot.y * rect.height);
}

void ExtensionsLayout::SetLeftTopPosition(UIRect& trans, const Vector2& newPos) {
    const Vector2 pivot = trans.pivot();
    const Rect rect = trans.rect();
    // The top is (1 - pivot.y) * height above the pivot, so that share is subtracted: the same
    // rectangle and point give (110, -30).
    SetLocal(trans, newPos.x + pivot.x * rect.width, newPos.y - (1.0f - pivot.y) * rect.height);
}

void ExtensionsLayout::SetRightBottomPosition(UIRect& trans, const Vector2& newPos) {
    const Vector2 pivot = trans.pivot();
    const Rect rect = trans.rect();
    SetLocal(trans, newPos.x - (1.0f - pivot.x) * rect.width, newPos.y + pivot.y * rect.height);
}

void ExtensionsLayout::SetRightTopPosition(UIRect& trans, const Vector2& newPos) {
    const Vector2 pivot = trans.pivot();
    const Rect rect = trans.rect();
    SetLocal(trans, newPos.x - (1.0f - pivot.x) * rect.width, newPos.y - (1.0f - pivot.y) * rect.height);
}

void ExtensionsLayout::SetSize(UIRect& trans, const Vector2& newSize) {
    const Vector2 oldSize = trans.rect().size();
    // The change is fixed before either offset is written, as those writes alter the size it is
    // measured from. Going from 100 to 160 wide with pivot.x 0.25 moves the left side by -15 and
    // the right side by +45.
    const Vector2 deltaSize = newSize - oldSize;
    const Vector2 pivot = trans.pivot();
    trans.offsetMin(trans.offsetMin() - Vector2(deltaSize.x * pivot.x, deltaSize.y * pivot.y));
    trans.offsetMax(trans.offsetMax() +
                    Vector2(deltaSize.x * (1.0f - pivot.x), deltaSize.y * (1.0f - pivot.y)));
}

void ExtensionsLayout::SetWidth(UIRect& trans, float newSize) {
    // Passing the current height makes the vertical change zero.
    SetSize(trans, {newSize, trans.rect().height});
}

void ExtensionsLayout::SetHeight(UIRect& trans, float newSize) {
    SetSize(trans, {trans.rect().width, newSize});
}

void ExtensionsLayout::SetSnapToChild(ScrollView& scrollRect, UIRect& contentPanel, UIRect& item, bool isX) {
    const Transform& view = scrollRect.transform();
    // Both positions go into the scroll view's space so that their difference is measured along
    // its axes.
    const Vector3 a = view.InverseTransformPoint(contentPanel.transform().position());
    const Vector3 b = view.InverseTransformPoint(item.transform().position());
    const Vector2 current = contentPanel.anchoredPosition();
    if (isX) {
        // An absolute position, not a step: a.x 0, b.x 300 and a size delta of 100 give -400. The
        // other axis keeps its current value.
        contentPanel.anchoredPosition({a.x - b.x - item.sizeDelta().x, current.y});
    } else {
        contentPanel.anchoredPosition({current.x, a.y - b.y - item.sizeDelta().y});
    }
}

}  // namespace crusher
