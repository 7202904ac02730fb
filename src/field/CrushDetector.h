#pragma once
// The trigger inside a crusher that notices an object arriving: an object aimed at this crusher, not
// yet being crushed, starts its crush here.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Crusher;

class CrushDetector : public Behaviour {
  public:
    Ref<Crusher> crusher;

    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<CrushDetector>& type);
};

}  // namespace crusher
