/*
 * Places children one after another along one axis and computes the size that would hold them.
 * axis_ is the vector index along the line and 1 - axis_ the index across it, so the same code
 * serves rows and columns. Arrange settles all sizes first, since the aligned start depends on
 * their total, and only then moves a cursor through the children.
 */
#include "ui/LinearLayoutGroup.h"

#include <algorithm>

#include "core/TypeRegistry.h"
#include "ui/UIRect.h"

namespace crusher {

void LinearLayoutGroup::Arrange(const std::vector<UIRect*>& children, const Vector2& available) {
    if (children.empty()) return;
    const int along = axis_, across = 1 - axis_;
    const float count = static_cast<float>(children.size());
    std::vector<Vector2> sizes;
    for (const UIRect* child : children) {
        Vector2 size = child->rect().size();
        if (Controls(along) && Expands(along)) {
            // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each. The lower bound
            // of 0 applies when the gaps alone exceed the available space.
            size[along] = std::max(0.0f, (available[along] - spacing_ * (count - 1.0f)) / count);
        }
        if (Controls(across) && Expands(across)) size[across] = available[across];
        sizes.push_back(size);
    }
    Vector2 used(0.0f);
    for (const Vector2& size : sizes) {
        used[along] += size[along];
        used[across] = std::max(used[across], size[across]);
    }
    used[along] += spacing_ * (count - 1.0f);
    // Two children 50 wide and 10 apart use 110, so centred in 200 they start at 45. Content
    // larger than the space gives a negative offset unless aligned to the upper or left edge.
    const Vector2 start = AlignmentOffset(used, available);

    float cursor = start[along];
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2 topLeft;
        topLeft[along] = cursor;
        // Across the row each child is aligned on its own.
        topLeft[across] = AlignmentOffset(sizes[i], available)[across];
        PlaceChild(*children[i], topLeft, sizes[i]);
        cursor += sizes[i][along] + spacing_;
    }
}

Vector2 LinearLayoutGroup::preferredSize() const {
    const int along = axis_, across = 1 - axis_;
    const auto children = layoutChildren();
    Vector2 size(0.0f);
    for (const UIRect* child : children) {
        const Vector2 own = child->rect().size();
        size[along] += own[along];
        size[across] = std::max(size[across], own[across]);
    }
    // The check for empty matters: size() is unsigned, so size() - 1 would wrap to a huge count.
    if (!children.empty()) size[along] += spacing_ * static_cast<float>(children.size() - 1);
    return size + Vector2(padding().horizontal(), padding().vertical());
}

void LinearLayoutGroup::Reflect(TypeBuilder<LinearLayoutGroup>& type) {
    type.Field("spacing", &LinearLayoutGroup::spacing_)
        .Field("childControlWidth", &LinearLayoutGroup::controlWidth_)
        .Field("childControlHeight", &LinearLayoutGroup::controlHeight_)
        .Field("childForceExpandWidth", &LinearLayoutGroup::expandWidth_)
        .Field("childForceExpandHeight", &LinearLayoutGroup::expandHeight_);
}

}  // namespace crusher
