#pragma once
// On tablets, shrinks the element to `scale`, and makes that its press animation's resting scale.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class ResponsiveTabletScale : public Behaviour {
  public:
    void Start() override;
    static void Reflect(TypeBuilder<ResponsiveTabletScale>& type);

    float scale = 0.85f;
};

}  // namespace crusher
