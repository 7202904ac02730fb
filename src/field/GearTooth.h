#pragma once
// A gear tooth's trigger: shrinks the "Fracture" pieces of a deforming object that is being crushed
// slightly when the tooth touches them.

#include "core/Behaviour.h"

namespace crusher {

inline constexpr const char* kFractureTag = "Fracture";

class GearTooth : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace crusher
