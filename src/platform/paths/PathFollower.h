#pragma once
// Moves its object around a closed path at a steady speed, one advance per physics step: the belt
// segments of a conveyor. Travel goes back to 0 once it reaches the path's length.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "paths/Path.h"

namespace crusher {

class PathFollower : public Behaviour {
  public:
    Ref<Path> pathCreator;
    float speed = 5.0f;
    float distanceTravelled = 0.0f;
    float startDistance = 0.0f;

    void FixedUpdate() override;
    // Places the object at its current travel without advancing.
    void Place();

    static void Reflect(TypeBuilder<PathFollower>& type);
};

}  // namespace crusher
