#pragma once
// Marks a region: whatever enters its trigger volume carrying an ITranparentOnClose fades out, and
// fades back in when it leaves. Colliders of objects without one are ignored.

#include "core/Behaviour.h"

namespace crusher {

class TransperentTrigger : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace crusher
