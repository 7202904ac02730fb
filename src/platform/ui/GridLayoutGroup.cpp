/*
 * Lays out children in equal cells. The shape of the grid is worked out first from the constraint
 * and the child count, and both placement and preferred size rest on it, so the two agree. In
 * flexible mode the shape also depends on the element's own current rectangle.
 */
#include "ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "core/TypeRegistry.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {
// Rounds up for a positive divisor: 7 children in lines of 3 give (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

GridLayoutGroup::Shape GridLayoutGroup::GridShape(int count) const {
    if (count <= 0) return {};
    const int fixed = std::max(1, constraintCount_);
    int columns = 1, rows = 1;
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            rows = CeilDiv(count, columns);
            break;
        case GridConstraint::FixedRowCount:
            rows = fixed;
            columns = CeilDiv(count, rows);
            break;
        case GridConstraint::Flexible: {
            // As many cells as fit the inner size.
            const UIRect* own = GetComponent<UIRect>();
            const Vector2 inner =
                own ? own->rect().size() - Vector2(padding().horizontal(), padding().vertical())
                    : Vector2(0.0f);
            const auto fit = [](float room, float cell, float gap) {
                // A gap follows every cell but the last, so adding one gap to the room makes the
                // division exact: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3.
                // The small addend keeps rounding error from losing a cell that just fits.
                const float step = cell + gap;
                return step > 0.0f ? std::max(1, static_cast<int>(std::floor((room + gap) / step + 1e-4f)))
                                   : 1;
            };
            columns = fit(inner.x, cellSize_.x, spacing_.x);
            rows = fit(inner.y, cellSize_.y, spacing_.y);
            break;
        }
    }
    // The start axis fills first; the other axis takes as many lines as the children need.
    Shape shape;
    if (startAxis_ == GridStartAxis::Horizontal) {
        // Capped at the child count, so 2 children in a grid of 3 columns are aligned as a block 2
        // wide.
        shape.perLine = std::min(columns, count);
        shape.columns = shape.perLine;
        shape.rows = CeilDiv(count, shape.perLine);
    } else {
        shape.perLine = std::min(rows, count);
        shape.rows = shape.perLine;
        shape.columns = CeilDiv(count, shape.perLine);
    }
    return shape;
}

void GridLayoutGroup::Arrange(const std::vector<UIRect*>& children, const Vector2& available) {
    const int count = static_cast<int>(children.size());
    // An empty grid has no columns, which would make the gap count below -1.
    if (count == 0) return;
    const Shape shape = GridShape(count);
    const Vector2 used(
        static_cast<float>(shape.columns) * cellSize_.x + static_cast<float>(shape.columns - 1) * spacing_.x,
        static_cast<float>(shape.rows) * cellSize_.y + static_cast<float>(shape.rows - 1) * spacing_.y);
    const Vector2 start = AlignmentOffset(used, available);
    const bool fromRight =
        startCorner_ == GridStartCorner::UpperRight || startCorner_ == GridStartCorner::LowerRight;
    const bool fromBottom =
        startCorner_ == GridStartCorner::LowerLeft || startCorner_ == GridStartCorner::LowerRight;

    for (int i = 0; i < count; ++i) {
        const bool rowFirst = startAxis_ == GridStartAxis::Horizontal;
        // With 3 per line, child 3 starts the second line at column 0, row 1; from a right-hand
        // corner its column becomes 3 - 1 - 0 = 2. Only the indices are mirrored, so the block as
        // a whole stays where the alignment put it.
        int column = rowFirst ? i % shape.perLine : i / shape.perLine;
        int row = rowFirst ? i / shape.perLine : i % shape.perLine;
        if (fromRight) column = shape.columns - 1 - column;
        if (fromBottom) row = shape.rows - 1 - row;
        const Vector2 topLeft = start + Vector2(static_cast<float>(column) * (cellSize_.x + spacing_.x),
                                                static_cast<float>(row) * (cellSize_.y + spacing_.y));
        PlaceChild(*children[static_cast<std::size_t>(i)], topLeft, cellSize_);
    }
}

Vector2 GridLayoutGroup::preferredSize() const {
    const Shape shape = GridShape(static_cast<int>(layoutChildren().size()));
    const Vector2 cells(static_cast<float>(shape.columns), static_cast<float>(shape.rows));
    // The gap count stops at 0, so an empty grid asks for its padding alone. For 3 by 2 cells of
    // 100 with gaps of 10 the result is 320 by 210 plus padding.
    const Vector2 gaps(static_cast<float>(std::max(0, shape.columns - 1)),
                       static_cast<float>(std::max(0, shape.rows - 1)));
    return cells * cellSize_ + gaps * spacing_ + Vector2(padding().horizontal(), padding().vertical());
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    type.Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("startCorner", &GridLayoutGroup::startCorner_);
}

}  // namespace crusher
