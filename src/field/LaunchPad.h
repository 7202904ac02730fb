#pragma once
// The pad at the belt's end: gives each arriving crushable a target crusher and throws it there with a
// jump. While two crushers merge it holds arrivals still instead; the merge re-triggers it afterwards.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "field/CrusherLevel.h"

namespace crusher {

class BoxCollider;

class LaunchPad : public Behaviour {
  public:
    float launchSpeed = 1.0f;  // the duration of a launch, in seconds
    Ref<BoxCollider> collider;

    void OnTriggerEnter(Collider& other) override;
    // Switches the pad's volume off and on, so everything already inside enters again.
    void RetriggerPad();

    // The hop height of a launch, by the highest crusher level in the roster.
    static float HopHeight(CrusherLevel highest);

    static void Reflect(TypeBuilder<LaunchPad>& type);
};

}  // namespace crusher
