#pragma once
// Publishes a sphere (this object's position, a radius and a soft edge) to every shader each frame, for
// effects that reveal or hide what lies inside it.

#include "core/Behaviour.h"

namespace crusher {

template <class T>
class TypeBuilder;

class SphericalMaskController : public Behaviour {
  public:
    float radius = 0.5f;
    float softness = 0.5f;

    void Update() override;

    static void Reflect(TypeBuilder<SphericalMaskController>& type);
};

}  // namespace crusher
