/*
 * Turns pointer drags into movement of a content rectangle. OnDrag measures each drag step in the
 * viewport's space, MoveContent applies it along the allowed axes, and Clamp measures the moved
 * content and corrects its position through MoveContent again. IsViewport is a separate query on
 * the hierarchy and changes nothing.
 */
#include "ui/ScrollView.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "ui/Canvas.h"
#include "ui/UIRect.h"

namespace crusher {

UIRect* ScrollView::viewport() const {
    if (UIRect* set = viewport_.get()) return set;
    return GetComponent<UIRect>();
}

void ScrollView::MoveContent(UIRect& view, UIRect& moved, Vector2 offset) {
    if (!horizontal_) offset.x = 0.0f;
    if (!vertical_) offset.y = 0.0f;
    if (offset == Vector2(0.0f)) return;
    // Viewport space to the content's parent space, through the world.
    const Transform& from = view.transform();
    // Two points are transformed and subtracted so that translation cancels and only rotation and
    // scale act on the offset. Without a parent, world space is the parent space.
    const Vector3 a = from.TransformPoint(Vector3(0.0f)), b = from.TransformPoint(Vector3(offset, 0.0f));
    const Transform* parent = moved.transform().parent();
    const Vector3 shift =
        parent ? parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a) : b - a;
    moved.anchoredPosition(moved.anchoredPosition() + Vector2(shift));
}

void ScrollView::OnDrag(const PointerEventData& event) {
    UIRect* moved = content();
    UIRect* view = viewport();
    if (!moved || !view || !isActiveAndEnabled()) return;
    const auto now = view->ScreenPointToLocalPoint(event.position);
    // The previous position is rebuilt from the delta, so no drag state is kept between events.
    // Converting both points also turns screen pixels into viewport units.
    const auto before = view->ScreenPointToLocalPoint(event.position - event.delta);
    if (!now || !before) return;
    MoveContent(*view, *moved, *now - *before);
    Clamp();
}

void ScrollView::Clamp() {
    UIRect* moved = content();
    UIRect* view = viewport();
    if (!moved || !view || movementType_ != ScrollMovement::Clamped) return;
    // The content's box in the viewport's space.
    Vector2 lo(INFINITY), hi(-INFINITY);
    // The bounds are taken over the corners because the content may be rotated or scaled relative
    // to the viewport.
    for (const Vector3& corner : moved->GetWorldCorners()) {
        const Vector2 local = view->WorldToLocalPoint(corner);
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    const Rect area = view->rect();
    Vector2 offset(0.0f);
    // Content wider than the viewport can leave a gap on one side only, so one branch is enough.
    // With a viewport from 0 to 100 and content 300 wide, a left edge at 20 gives -20, and a right
    // edge at 50 gives +50.
    if (hi.x - lo.x <= area.width) {
        offset.x = area.x - lo.x;
    } else if (lo.x > area.x) {
        offset.x = area.x - lo.x;
    } else if (hi.x < area.x + area.width) {
        offset.x = area.x + area.width - hi.x;
    }
    // y grows upwards, so the top is the larger value and the tests mirror the horizontal ones:
    // tall content whose top is at 80 in a viewport reaching 100 moves up by 20.
    const float top = area.y + area.height;
    if (hi.y - lo.y <= area.height) {
        offset.y = top - hi.y;
    } else if (hi.y < top) {
        offset.y = top - hi.y;
    } else if (lo.y > area.y) {
        offset.y = area.y - lo.y;
    }
    MoveContent(*view, *moved, offset);
}

void ScrollView::Reflect(TypeBuilder<ScrollView>& type) {
    type.Field("content", &ScrollView::content_)
        .Field("viewport", &ScrollView::viewport_)
        .Field("horizontal", &ScrollView::horizontal_)
        .Field("vertical", &ScrollView::vertical_)
        .Field("movementType", &ScrollView::movementType_);
}

bool ScrollView::IsViewport(const UIRect& rect) {
    // Starts at the rectangle's own element, since a scroll view without a set viewport uses its
    // own rectangle. The nearest canvas ends the search, after its own element has been tested.
    for (const Transform* t = &rect.transform(); t; t = t->parent()) {
        const ScrollView* view = t->sceneObject().GetComponent<ScrollView>();
        if (view && view->viewport() == &rect) return true;
        if (t->sceneObject().GetComponent<Canvas>()) break;
    }
    return false;
}

}  // namespace crusher
