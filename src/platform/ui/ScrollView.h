#pragma once
// A scroll view: dragging over it moves its content rectangle inside its viewport, along the allowed
// axes. Clamped movement keeps the content covering the viewport (content smaller than the viewport
// stays at the viewport's left and top edges). Switching the component off stops scrolling.

#include "core/Component.h"
#include "core/EnumTraits.h"
#include "core/Ref.h"
#include "ui/PointerEvents.h"

namespace crusher {

template <class T>
class TypeBuilder;
class UIRect;

enum class ScrollMovement { Unrestricted, Clamped };

template <>
struct EnumTraits<ScrollMovement> {
    static constexpr std::array entries = {std::pair{ScrollMovement::Unrestricted, "Unrestricted"},
                                           std::pair{ScrollMovement::Clamped, "Clamped"}};
};

class ScrollView : public Component, public DragHandler {
  public:
    UIRect* content() const { return content_.get(); }
    void content(UIRect* rect) { content_ = Ref<UIRect>(rect); }
    // The visible area: as set, else this element's own rectangle.
    UIRect* viewport() const;
    void viewport(UIRect* rect) { viewport_ = Ref<UIRect>(rect); }
    bool horizontal() const { return horizontal_; }
    void horizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void vertical(bool value) { vertical_ = value; }
    ScrollMovement movementType() const { return movementType_; }
    void movementType(ScrollMovement value) { movementType_ = value; }

    // Moves the content by a screen-space drag, then clamps it when the movement is clamped.
    void OnDrag(const PointerEventData& event) override;
    // Brings the content back inside the viewport's edges (clamped movement only).
    void Clamp();
    // Whether `rect` is the viewport of a scroll view on it or above it: what lies below it is drawn,
    // and hit, only inside it.
    static bool IsViewport(const UIRect& rect);

    static void Reflect(TypeBuilder<ScrollView>& type);

  private:
    // Moves the content by `offset`, given in the viewport's own space.
    void MoveContent(UIRect& view, UIRect& moved, Vector2 offset);

    Ref<UIRect> content_;
    Ref<UIRect> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movementType_ = ScrollMovement::Clamped;
};

}  // namespace crusher
