#pragma once
// Sizes the cells of the UI grid on its object so that the grid's fixed number of columns (or rows) fills
// its width (or height); the other side keeps its size or follows `aspectRatio`.

#include "core/Behaviour.h"
#include "core/EnumTraits.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class GridLayoutGroup;
class UIRect;

enum class ExpandSetting { X = 0, Y = 1 };

template <>
struct EnumTraits<ExpandSetting> {
    static constexpr std::array entries = {std::pair{ExpandSetting::X, "X"},
                                           std::pair{ExpandSetting::Y, "Y"}};
};

class AdjustGridLayoutCellSize : public Behaviour {
  public:
    ExpandSetting expandingSetting = ExpandSetting::X;
    bool aspectTurn = false;
    float aspectRatio = 1.0f;
    int maxConstraintCount = 0;
    Ref<UIRect> layoutRect;

    // The grid on this object, looked up the first time it is needed.
    GridLayoutGroup* gridlayout();

    void Start() override;
    void UpdateCellSize();

    static void Reflect(TypeBuilder<AdjustGridLayoutCellSize>& type);

  private:
    Ref<GridLayoutGroup> _gridlayout;
};

}  // namespace crusher
