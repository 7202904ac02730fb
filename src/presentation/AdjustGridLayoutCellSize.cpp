/*
 * Works out one side of a grid cell from the rectangle's measured size, the grid's spacing and its
 * fixed count, then writes the result back to the grid. This happens once at start and again
 * whenever UpdateCellSize is called; nothing here watches for a later resize of the rectangle.
 * Every early return leaves the grid's cell size as it was.
 */
#include "presentation/AdjustGridLayoutCellSize.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "ui/GridLayoutGroup.h"
#include "ui/UIRect.h"

namespace crusher {

GridLayoutGroup* AdjustGridLayoutCellSize::gridlayout() {
    // The lookup repeats for as long as it finds nothing, so a grid added after the first call is
    // still picked up.
    if (!_gridlayout) _gridlayout = Ref<GridLayoutGroup>(GetComponent<GridLayoutGroup>());
    return _gridlayout.get();
}

void AdjustGridLayoutCellSize::Start() {
    UpdateCellSize();
}

void AdjustGridLayoutCellSize::UpdateCellSize() {
    GridLayoutGroup* grid = gridlayout();
    if (!grid) {
        Log::Error("AdjustGridLayoutCellSize: '" + sceneObject().name() + "' has no grid layout");
        return;
    }
    const int c = grid->constraintCount();
    if (c < 1) {
        // A cell size divided by no columns would be infinite: keep the grid as it is.
        Log::Error("AdjustGridLayoutCellSize: the grid of '" + sceneObject().name() +
                   "' needs a fixed count of at least 1, not " + std::to_string(c));
        return;
    }
    maxConstraintCount = c;
    layoutRect = Ref<UIRect>(GetComponent<UIRect>());
    if (!layoutRect) return;
    const Vector2 size = layoutRect->rect().size();
    const Vector2 spacing = grid->spacing();
    Vector2 cell = grid->cellSize();
    const float count = static_cast<float>(c);
    switch (expandingSetting) {
        case ExpandSetting::X:
            // There is one gap fewer than there are cells, and the gaps come off first: a width of
            // 320 with 3 columns and a spacing of 10 gives (320 - 20) / 3 = 100.
            cell.x = (size.x - spacing.x * (count - 1.0f)) / count;
            if (aspectTurn) cell.y = cell.x * aspectRatio;
            break;
        case ExpandSetting::Y:
            cell.y = (size.y - spacing.y * (count - 1.0f)) / count;
            // The ratio multiplies the height here and the width in the X case, so the same value
            // of 2 makes a cell twice as wide here but twice as high there.
            if (aspectTurn) cell.x = cell.y * aspectRatio;
            break;
        default:
            return;
    }
    grid->cellSize(cell);
}

void AdjustGridLayoutCellSize::Reflect(TypeBuilder<AdjustGridLayoutCellSize>& type) {
    type.Field("expandingSetting", &AdjustGridLayoutCellSize::expandingSetting)
        .Field("aspectTurn", &AdjustGridLayoutCellSize::aspectTurn)
        .Field("aspectRatio", &AdjustGridLayoutCellSize::aspectRatio)
        .Method("UpdateCellSize", &AdjustGridLayoutCellSize::UpdateCellSize);
}

}  // namespace crusher
