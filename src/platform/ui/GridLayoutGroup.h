#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner. The
// column count is fixed, follows from a fixed row count, or (flexible) is as many as fit the width.

#include "ui/LayoutGroup.h"

namespace crusher {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridStartAxis { Horizontal, Vertical };
enum class GridStartCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

template <>
struct EnumTraits<GridConstraint> {
    static constexpr std::array entries = {std::pair{GridConstraint::Flexible, "Flexible"},
                                           std::pair{GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                           std::pair{GridConstraint::FixedRowCount, "FixedRowCount"}};
};
template <>
struct EnumTraits<GridStartAxis> {
    static constexpr std::array entries = {std::pair{GridStartAxis::Horizontal, "Horizontal"},
                                           std::pair{GridStartAxis::Vertical, "Vertical"}};
};
template <>
struct EnumTraits<GridStartCorner> {
    static constexpr std::array entries = {std::pair{GridStartCorner::UpperLeft, "UpperLeft"},
                                           std::pair{GridStartCorner::UpperRight, "UpperRight"},
                                           std::pair{GridStartCorner::LowerLeft, "LowerLeft"},
                                           std::pair{GridStartCorner::LowerRight, "LowerRight"}};
};

class GridLayoutGroup : public LayoutGroup {
  public:
    const Vector2& cellSize() const { return cellSize_; }
    void cellSize(const Vector2& value) {
        cellSize_ = value;
        SetDirty();
    }
    const Vector2& spacing() const { return spacing_; }
    void spacing(const Vector2& value) {
        spacing_ = value;
        SetDirty();
    }
    GridConstraint constraint() const { return constraint_; }
    void constraint(GridConstraint value) {
        constraint_ = value;
        SetDirty();
    }
    // Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int constraintCount() const { return constraintCount_; }
    void constraintCount(int value) {
        constraintCount_ = value;
        SetDirty();
    }
    GridStartAxis startAxis() const { return startAxis_; }
    void startAxis(GridStartAxis value) {
        startAxis_ = value;
        SetDirty();
    }
    GridStartCorner startCorner() const { return startCorner_; }
    void startCorner(GridStartCorner value) {
        startCorner_ = value;
        SetDirty();
    }

    // The columns and rows that `count` children take, and how many go on a line of the start axis.
    struct Shape {
        int columns = 0, rows = 0, perLine = 1;
    };
    Shape GridShape(int count) const;
    Vector2 preferredSize() const override;

    static void Reflect(TypeBuilder<GridLayoutGroup>& type);

  protected:
    void Arrange(const std::vector<UIRect*>& children, const Vector2& available) override;

  private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    GridStartAxis startAxis_ = GridStartAxis::Horizontal;
    GridStartCorner startCorner_ = GridStartCorner::UpperLeft;
};

}  // namespace crusher
