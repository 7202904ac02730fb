#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), `spacing` apart, in
// sibling order. By default each child keeps its own size; with childControlWidth/Height and
// childForceExpandWidth/Height the group shares its width/height among them (along the row) or gives
// each its full width/height (across it).

#include "ui/LayoutGroup.h"

namespace crusher {

class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void spacing(float value) {
        spacing_ = value;
        SetDirty();
    }
    bool childControlWidth() const { return controlWidth_; }
    void childControlWidth(bool value) {
        controlWidth_ = value;
        SetDirty();
    }
    bool childControlHeight() const { return controlHeight_; }
    void childControlHeight(bool value) {
        controlHeight_ = value;
        SetDirty();
    }
    bool childForceExpandWidth() const { return expandWidth_; }
    void childForceExpandWidth(bool value) {
        expandWidth_ = value;
        SetDirty();
    }
    bool childForceExpandHeight() const { return expandHeight_; }
    void childForceExpandHeight(bool value) {
        expandHeight_ = value;
        SetDirty();
    }

    Vector2 preferredSize() const override;
    static void Reflect(TypeBuilder<LinearLayoutGroup>& type);

  protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}
    void Arrange(const std::vector<UIRect*>& children, const Vector2& available) override;

  private:
    int axis_;  // 0: a row, 1: a column
    float spacing_ = 0.0f;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;

    bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace crusher
