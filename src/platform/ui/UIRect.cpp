/*
 * Works out UI rectangles from anchors, pivot and size delta, and turns screen points into points
 * on them. Sizes are not stored: rect() climbs through the parent rectangles on each call. The
 * position has two homes: the anchoredPosition_ field until Awake, and the transform's local
 * position afterwards. Setters that alter the shape go through Reshape, which puts this rectangle
 * and those below it back at their anchored positions. The screen functions intersect a ray with
 * the rectangle's plane and then convert to local space.
 */
#include "ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "render/Camera.h"
#include "ui/Canvas.h"

namespace crusher {

namespace {
// Lists the rectangle and its descendants with their anchored positions. A child without a UIRect
// ends its branch: anything below it finds no parent rectangle there and so does not depend on
// this shape.
void CollectRects(UIRect& rect, std::vector<std::pair<UIRect*, Vector2>>& out) {
    out.emplace_back(&rect, rect.anchoredPosition());
    for (Transform* child : rect.transform().children()) {
        if (UIRect* childRect = child->sceneObject().GetComponent<UIRect>()) CollectRects(*childRect, out);
    }
}
}  // namespace

template <class Change>
void UIRect::Reshape(Change&& change) {
    std::vector<std::pair<UIRect*, Vector2>> kept;
    // The positions must be read before the change, because for placed rectangles they are worked
    // out from the anchors and parent sizes about to change.
    CollectRects(*this, kept);
    change();
    // Parents come first in the list, but order does not matter: a rectangle's shape never depends on
    // where it is, only on its parents' shapes.
    for (const auto& [rect, anchored] : kept) {
        // A rectangle that has not woken yet keeps its position in the field, and Awake will place
        // it.
        if (rect->placed_) rect->Place(anchored);
    }
}

UIRect* UIRect::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponent<UIRect>() : nullptr;
}

// The search goes on to the root and keeps the last canvas found, so a nested canvas yields to the
// one around it.
Canvas* UIRect::canvas() const {
    Canvas* outermost = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* found = t->sceneObject().GetComponent<Canvas>()) outermost = found;
    }
    return outermost;
}

Camera* UIRect::eventCamera() const {
    const Canvas* root = canvas();
    return root ? root->eventCamera() : nullptr;
}

// The origin is the pivot. With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of
// 20, the width is 200 × 0.5 + 20 = 120; a pivot of 0.5 puts the left edge at −60. Without a
// parent rectangle the size is the size delta alone.
Rect UIRect::rect() const {
    const UIRect* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2(0.0f);
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's space from which the anchored position is measured: between the two
// anchors, at the fraction given by the pivot.
Vector2 UIRect::AnchorReference() const {
    const UIRect* parent = parentRect();
    if (!parent) return Vector2(0.0f);
    const Rect area = parent->rect();
    return area.min() + area.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void UIRect::Place(const Vector2& anchored) {
    Vector3 local = transform().localPosition();
    const Vector2 at = AnchorReference() + anchored;
    // Equal coordinates leave the transform unwritten. The z coordinate is kept in either case.
    if (local.x == at.x && local.y == at.y) return;
    local.x = at.x;
    local.y = at.y;
    transform().localPosition(local);
}

Vector2 UIRect::anchoredPosition() const {
    // Once placed, the value is read back from the transform, so a direct move of the transform
    // shows up here.
    if (!placed_) return anchoredPosition_;
    return Vector2(transform().localPosition()) - AnchorReference();
}

void UIRect::anchoredPosition(const Vector2& value) {
    anchoredPosition_ = value;
    if (placed_) Place(value);
}

void UIRect::sizeDelta(const Vector2& value) {
    Reshape([&] { sizeDelta_ = value; });
}

void UIRect::anchorMin(const Vector2& value) {
    Reshape([&] { anchorMin_ = value; });
}

void UIRect::anchorMax(const Vector2& value) {
    Reshape([&] { anchorMax_ = value; });
}

void UIRect::pivot(const Vector2& value) {
    Reshape([&] { pivot_ = value; });
}

// Moves the lower-left corner and holds the upper-right one still. With width 100, pivot 0.5 and a
// shift of 10, the width becomes 90 and the anchored position moves by 5: the left edge goes from
// −50 to −40 and the right stays at 50.
void UIRect::offsetMin(const Vector2& value) {
    const Vector2 shift = value - offsetMin();
    const Vector2 anchored = anchoredPosition() + shift * (Vector2(1.0f) - pivot_);
    sizeDelta(sizeDelta_ - shift);
    anchoredPosition(anchored);
}

void UIRect::offsetMax(const Vector2& value) {
    const Vector2 shift = value - offsetMax();
    // The mirror case holds the lower-left corner, so the pivot moves by its own fraction of the
    // shift.
    const Vector2 anchored = anchoredPosition() + shift * pivot_;
    sizeDelta(sizeDelta_ + shift);
    anchoredPosition(anchored);
}

void UIRect::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const UIRect* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    // Solves the size formula of rect() for the delta: a size of 120 in a parent 200 wide with
    // anchors half its width apart needs 120 − 100 = 20.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    sizeDelta(delta);
}

// The corners run from lower left through upper left and upper right to lower right.
std::array<Vector3, 4> UIRect::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.y + r.height, 0.0f),
            Vector3(r.x + r.width, r.y + r.height, 0.0f), Vector3(r.x + r.width, r.y, 0.0f)};
}

std::array<Vector3, 4> UIRect::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4& toWorld = transform().localToWorldMatrix();
    for (Vector3& corner : corners) corner = Vector3(toWorld * Vector4(corner, 1.0f));
    return corners;
}

Rect UIRect::screenRect() const {
    const Camera* camera = eventCamera();
    // Starting from reversed infinities lets the first corner set both ends. All four corners are
    // needed, since a rotated rectangle may have any of them outermost. Without a camera, world x
    // and y serve as screen coordinates.
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector3& corner : GetWorldCorners()) {
        const Vector2 screen = camera ? Vector2(camera->WorldToScreenPoint(corner)) : Vector2(corner);
        lo = glm::min(lo, screen);
        hi = glm::max(hi, screen);
    }
    return Rect::MinMax(lo, hi);
}

std::optional<Vector3> UIRect::ScreenPointToWorldPointInRectangle(const UIRect& rect, const Vector2& screen,
                                                                  const Camera* camera) {
    const Transform& pose = rect.transform();
    const Vector3 normal = pose.forward();
    // Without a camera the ray starts at the screen point, at the rectangle's depth, and runs
    // along z.
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screen, 0.0f))
                           : Ray{Vector3(screen, pose.position().z), Vector3(0.0f, 0.0f, 1.0f)};
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(pose.position() - ray.origin, normal) / facing;
    // The overlay plane is met wherever it lies; a camera sees only what is in front of it.
    if (camera && distance < 0.0f) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> UIRect::ScreenPointToLocalPointInRectangle(const UIRect& rect, const Vector2& screen,
                                                                  const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world) return std::nullopt;
    return rect.WorldToLocalPoint(*world);
}

bool UIRect::ContainsScreenPoint(const Vector2& screen) const {
    const auto local = ScreenPointToLocalPoint(screen);
    return local && rect().Contains(*local);
}

Vector2 UIRect::WorldToLocalPoint(const Vector3& world) const {
    return Vector2(transform().InverseTransformPoint(world));
}

void UIRect::Awake() {
    // From here on the anchored position is read from the transform, and Reshape includes this
    // rectangle when it puts positions back.
    placed_ = true;
    // A world-space canvas stands in the world like any object: it stays where it was made, and its
    // anchored position is read from that pose rather than forced onto it.
    if (!parentRect()) {
        const Canvas* own = GetComponent<Canvas>();
        if (own && own->renderMode() == CanvasRenderMode::WorldSpace) {
            anchoredPosition_ = Vector2(transform().localPosition());
            return;
        }
    }
    Place(anchoredPosition_);
}

void UIRect::Reflect(TypeBuilder<UIRect>& type) {
    // The fields are bound directly, not through the setters, so no Reshape or Place comes with
    // them; values present before Awake take effect when it places the rectangle.
    type.Field("anchorMin", &UIRect::anchorMin_)
        .Field("anchorMax", &UIRect::anchorMax_)
        .Field("pivot", &UIRect::pivot_)
        .Field("anchoredPosition", &UIRect::anchoredPosition_)
        .Field("sizeDelta", &UIRect::sizeDelta_);
}

}  // namespace crusher
