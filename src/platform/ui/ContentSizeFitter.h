#pragma once
// Sizes its element to fit what the layout group on the same object needs, along either axis; without a
// group, the text of a label on it (a price badge that grows with its price).
// It fits in every layout pass, before the groups place their children; SetLayoutHorizontal and
// SetLayoutVertical fit at once.

#include "core/Component.h"
#include "core/EnumTraits.h"

namespace crusher {

template <class T>
class TypeBuilder;

enum class FitMode { Unconstrained, PreferredSize };

template <>
struct EnumTraits<FitMode> {
    static constexpr std::array entries = {std::pair{FitMode::Unconstrained, "Unconstrained"},
                                           std::pair{FitMode::PreferredSize, "PreferredSize"}};
};

class ContentSizeFitter : public Component {
  public:
    FitMode horizontalFit() const { return horizontalFit_; }
    void horizontalFit(FitMode value);
    FitMode verticalFit() const { return verticalFit_; }
    void verticalFit(FitMode value);

    void SetLayoutHorizontal();
    void SetLayoutVertical();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ContentSizeFitter>& type);

  private:
    void Fit(int axis, FitMode mode);
    void SetDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace crusher
