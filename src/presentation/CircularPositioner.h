#pragma once
// Spreads the children of its object evenly on a horizontal circle around the world origin, each keeping
// its height and turned to face `lookAtTarget`. It lays them out at start and again whenever the set of
// children changes.

#include <vector>

#include "core/Behaviour.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;

class CircularPositioner : public Behaviour {
  public:
    std::vector<Ref<Transform>> transforms;
    float radius = 30.0f;
    Ref<Transform> lookAtTarget;

    void Start() override;
    void Update() override;
    // Rebuilds `transforms` from the current children and places them; nothing without a target.
    void Calculate();

    static void Reflect(TypeBuilder<CircularPositioner>& type);

  private:
    void Place();
    std::vector<const Transform*> seenChildren_;
};

}  // namespace crusher
