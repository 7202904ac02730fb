#pragma once
// Keeps a camera's target group in view: the camera keeps its rotation and slides along its view axis
// and sideways so the group's bounding sphere fits the narrower field of view, easing towards that
// place so the view settles smoothly when members come and go.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Camera;
class CameraTargetGroup;

class CameraRig : public Behaviour {
  public:
    Ref<CameraTargetGroup> targetGroup;
    Ref<Camera> camera;    // none: the camera on this object
    float framing = 1.1f;  // room around the group, as a factor of its radius
    float minimumRadius = 1.0f;
    float damping = 0.35f;  // seconds to close most of the gap; 0 snaps

    void LateUpdate() override;
    // Where the camera goes to frame the group now; false when the group has no live member.
    bool TargetPosition(Vector3& position) const;
    void SnapToTarget();

    static void Reflect(TypeBuilder<CameraRig>& type);

  private:
    bool placed_ = false;
};

}  // namespace crusher
