#pragma once
// Keeps every crusher of the roster in view: rebuilds the camera's target group from the roster each
// time it is laid out, bigger crushers with a bigger radius.

#include <vector>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "field/CrusherLevel.h"

namespace crusher {

class CameraTargetGroup;
class Crusher;

class CameraManager : public Behaviour {
  public:
    inline static Ref<CameraManager> Instance;

    void Awake() override;
    // Makes the group's members exactly the framing points (child 0) of `newTargets`, weight 1 each.
    void AddTarget(const std::vector<Ref<Crusher>>& newTargets);
    static float RadiusOf(CrusherLevel level);

    static void Reflect(TypeBuilder<CameraManager>& type);

  private:
    Ref<CameraTargetGroup> targetGroup;
};

}  // namespace crusher
