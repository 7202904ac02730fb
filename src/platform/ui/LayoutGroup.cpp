/*
 * Collects an element's active child rectangles, passes them to a subclass's Arrange together with
 * the space left inside the padding, then stores a hash of the result, against which
 * ChildrenChanged() later compares. Enabling a group registers it with the UIEventSystem and marks
 * the layout dirty; disabling takes it out again. Arrange is expected to position children through
 * PlaceChild, using offsets from AlignmentOffset.
 */
#include "ui/LayoutGroup.h"

#include <bit>
#include <cstring>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {

void Padding::Reflect(FieldBuilder<Padding>& fields) {
    fields.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

std::vector<UIRect*> LayoutGroup::layoutChildren() const {
    std::vector<UIRect*> out;
    for (Transform* child : transform().children()) {
        if (!child->sceneObject().activeInHierarchy()) continue;
        if (UIRect* rect = child->sceneObject().GetComponent<UIRect>()) out.push_back(rect);
    }
    return out;
}

std::uint64_t LayoutGroup::Signature() const {
    // FNV-1a over which children take part and how big they are.
    std::uint64_t hash = 1469598103934665603ull;
    // Multiplying after each xor makes the hash depend on order, so reordering siblings shows up
    // as well as adding or resizing one.
    const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (const UIRect* child : layoutChildren()) {
        mix(child->handle().slot);
        mix(child->handle().generation);
        const Vector2 size = child->sizeDelta();
        // The raw float bits are hashed, so even the smallest change of size counts.
        mix(std::bit_cast<std::uint32_t>(size.x));
        mix(std::bit_cast<std::uint32_t>(size.y));
    }
    return hash;
}

void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) scene().GetSystem<UIEventSystem>().SetLayoutDirty();
}

void LayoutGroup::SetLayout() {
    const UIRect* own = GetComponent<UIRect>();
    if (!own) return;
    const Vector2 available = own->rect().size() - Vector2(padding_.horizontal(), padding_.vertical());
    Arrange(layoutChildren(), available);
    // Hashed after Arrange because PlaceChild may write sizeDelta; an earlier hash would make
    // ChildrenChanged() report the group's own resizing.
    signature_ = Signature();
}

void LayoutGroup::PlaceChild(UIRect& child, const Vector2& topLeft, const Vector2& size) const {
    const Vector2 corner(0.0f, 1.0f);
    if (child.anchorMin() != corner) child.anchorMin(corner);
    if (child.anchorMax() != corner) child.anchorMax(corner);
    if (child.sizeDelta() != size) child.sizeDelta(size);
    const Vector2 pivot = child.pivot();
    const Vector2 from(padding_.left + topLeft.x, padding_.top + topLeft.y);
    // topLeft.y grows downwards while anchoredPosition.y grows upwards, hence the minus. Without
    // padding, topLeft (10, 20), size (100, 40) and pivot (0.5, 0.5) give (60, -40).
    child.anchoredPosition({from.x + pivot.x * size.x, -(from.y + (1.0f - pivot.y) * size.y)});
}

Vector2 LayoutGroup::AlignmentOffset(const Vector2& used, const Vector2& available) const {
    const int index = static_cast<int>(childAlignment_);
    // Relies on the enum's order: three columns per row. MiddleRight is 5, giving the factor (1,
    // 0.5), so 100 by 40 of free space yields the offset (100, 20).
    const Vector2 factor(static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f);
    return (available - used) * factor;
}

void LayoutGroup::OnEnable() {
    scene().GetSystem<UIEventSystem>().AddLayout(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (UIEventSystem* system = scene().FindSystem<UIEventSystem>()) system->RemoveLayout(*this);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
}

}  // namespace crusher
