#pragma once
// Base of the layout groups: components that place the active child rectangles of their element
// (horizontal and vertical rows, grids). Placed children are anchored at their parent's top-left
// corner. A group lays out again in the UI's layout pass after it is enabled, after one of its settings
// changes (SetDirty), or when its active children change in number or size.

#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/EnumTraits.h"
#include "core/FieldCodec.h"
#include "core/MathTypes.h"

namespace crusher {

template <class T>
class TypeBuilder;
class UIRect;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumTraits<ChildAlignment> {
    static constexpr std::array entries = {
        std::pair{ChildAlignment::UpperLeft, "UpperLeft"},
        std::pair{ChildAlignment::UpperCenter, "UpperCenter"},
        std::pair{ChildAlignment::UpperRight, "UpperRight"},
        std::pair{ChildAlignment::MiddleLeft, "MiddleLeft"},
        std::pair{ChildAlignment::MiddleCenter, "MiddleCenter"},
        std::pair{ChildAlignment::MiddleRight, "MiddleRight"},
        std::pair{ChildAlignment::LowerLeft, "LowerLeft"},
        std::pair{ChildAlignment::LowerCenter, "LowerCenter"},
        std::pair{ChildAlignment::LowerRight, "LowerRight"},
    };
};

// Space kept free inside the group's edges.
struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    static void Reflect(FieldBuilder<Padding>& fields);
};

class LayoutGroup : public Component {
  public:
    const Padding& padding() const { return padding_; }
    void padding(const Padding& value) {
        padding_ = value;
        SetDirty();
    }
    ChildAlignment childAlignment() const { return childAlignment_; }
    void childAlignment(ChildAlignment value) {
        childAlignment_ = value;
        SetDirty();
    }

    // Lays out again in the next layout pass.
    void SetDirty();
    // Places the children now.
    void SetLayout();
    // The size that holds every child with the padding and spacing (for content-size fitting).
    virtual Vector2 preferredSize() const = 0;
    // The active child rectangles, in sibling order.
    std::vector<UIRect*> layoutChildren() const;
    // Whether the children changed since the last layout.
    bool ChildrenChanged() const { return Signature() != signature_; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<LayoutGroup>& type);

  protected:
    LayoutGroup() = default;
    virtual void Arrange(const std::vector<UIRect*>& children, const Vector2& available) = 0;
    // Puts a child's top-left corner `topLeft` from the group's top-left padding corner, with `size`.
    void PlaceChild(UIRect& child, const Vector2& topLeft, const Vector2& size) const;
    // How far into the free space (available − used) the content starts, by the alignment.
    Vector2 AlignmentOffset(const Vector2& used, const Vector2& available) const;

  private:
    std::uint64_t Signature() const;

    Padding padding_;
    ChildAlignment childAlignment_ = ChildAlignment::UpperLeft;
    std::uint64_t signature_ = 0;
};

}  // namespace crusher
