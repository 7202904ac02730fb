#pragma once
// On tall phones, moves the element to where overYRect stands.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class UIRect;

class ResponsiveOverYPositionRect : public Behaviour {
  public:
    void Start() override;
    static void Reflect(TypeBuilder<ResponsiveOverYPositionRect>& type);

    Ref<UIRect> overYRect;
};

}  // namespace crusher
