#pragma once
// An object the pool recycles: switched on at a random spot near the origin, switched off back at its
// resting position with its body stopped.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class RigidBody;

class ItemPool : public Behaviour {
  public:
    void OnActivated();
    void OnDeActivated();
    void SetDefaults();
    // Places the item at `edgePoint`, facing away from the world origin.
    void SetPosition(const Vector3& edgePoint);

    void Start() override;
    static void Reflect(TypeBuilder<ItemPool>& type);

    Vector3 defaultPos{0.0f};
    Ref<RigidBody> rb;
};

}  // namespace crusher
