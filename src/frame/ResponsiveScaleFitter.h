#pragma once
// Shrinks the element in steps until it fits the canvas along one axis, once, before the first frame.

#include "core/Behaviour.h"
#include "core/EnumTraits.h"
#include "core/TypeRegistry.h"

namespace crusher {

class UIRect;

class ResponsiveScaleFitter : public Behaviour {
  public:
    enum class Axis { Vertical = 0, Horizontal = 1 };

    float GetRectX() const;
    float GetRectY() const;

    void Start() override;
    static void Reflect(TypeBuilder<ResponsiveScaleFitter>& type);

    Ref<UIRect> mainCanvasRect;
    Ref<UIRect> currentRect;
    float lowerVector3Scale = 0.01f;
    Vector3 lowerVector3{0.01f};
    Axis axis = Axis::Vertical;
};

template <>
struct EnumTraits<ResponsiveScaleFitter::Axis> {
    static constexpr std::array<std::pair<ResponsiveScaleFitter::Axis, std::string_view>, 2> entries{{
        {ResponsiveScaleFitter::Axis::Vertical, "Vertical"},
        {ResponsiveScaleFitter::Axis::Horizontal, "Horizontal"},
    }};
};

}  // namespace crusher
