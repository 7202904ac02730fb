/*
 * Places a camera so that a sphere around the target group's box fits its view. TargetPosition
 * works out the place from the camera's current rotation, field of view and aspect. LateUpdate
 * eases towards it and SnapToTarget jumps; both move the assigned camera or, without one, this
 * object. The first placement jumps too, which placed_ remembers.
 */
#include "rig/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "core/Transform.h"
#include "render/Camera.h"
#include "rig/CameraTargetGroup.h"
#include "time/Time.h"

namespace crusher {

bool CameraRig::TargetPosition(Vector3& position) const {
    const Camera* view = camera ? camera.get() : GetComponent<Camera>();
    if (!view || !targetGroup) return false;
    const auto box = targetGroup->BoundingBox();
    if (!box) return false;
    const float radius = std::max(glm::length(box->extents), minimumRadius) * framing;
    const float vertical = view->fieldOfView() * kDeg2Rad;
    // Width scales with the tangent of the half angle, not with the angle, so the aspect is
    // applied there.
    const float horizontal = 2.0f * std::atan(std::tan(vertical * 0.5f) * view->aspect());
    const float narrowest = std::min(vertical, horizontal);
    // The sphere touches the view's edges at this distance: radius 1.1 in a 60 degree field gives
    // 1.1 / 0.5 = 2.2.
    const float distance = radius / std::sin(narrowest * 0.5f);
    position = box->center - view->transform().forward() * distance;
    return true;
}

void CameraRig::SnapToTarget() {
    Vector3 target;
    if (!TargetPosition(target)) return;
    Transform& moved = camera ? camera->transform() : transform();
    moved.position(target);
    placed_ = true;
}

void CameraRig::LateUpdate() {
    Vector3 target;
    if (!TargetPosition(target)) return;
    Transform& moved = camera ? camera->transform() : transform();
    if (!placed_ || damping <= 0.0f) {
        moved.position(target);
        placed_ = true;
        return;
    }
    // Makes easing independent of frame rate: after damping seconds, about 63% of the gap to a
    // still target is closed.
    const float blend = 1.0f - std::exp(-Time::deltaTime() / damping);
    moved.position(moved.position() + (target - moved.position()) * blend);
}

void CameraRig::Reflect(TypeBuilder<CameraRig>& type) {
    type.Field("targetGroup", &CameraRig::targetGroup)
        .Field("camera", &CameraRig::camera)
        .Field("framing", &CameraRig::framing)
        .Field("minimumRadius", &CameraRig::minimumRadius)
        .Field("damping", &CameraRig::damping);
}

}  // namespace crusher
