/*
 * Edits a single coordinate of a transform's position, in world space or in the parent's space,
 * and builds rotations that face a point. A transform gives and takes its position as a whole
 * vector, so the setters read it, change one component in a copy and write the vector back. The
 * overloads for scene objects pass the object's transform on to the ones for transforms. Nothing
 * is remembered between calls.
 */
#include "util/ExtensionsPlacement.h"

#include "core/SceneObject.h"
#include "core/Transform.h"

namespace crusher {

void ExtensionsPlacement::SetX(Transform& transform, float value) {
    // The inner SetX is the overload for Vector3, chosen by its argument type, so this is not
    // recursion. Position (1, 2, 3) with value 5 becomes (5, 2, 3).
    transform.position(SetX(transform.position(), value));
}
void ExtensionsPlacement::SetY(Transform& transform, float value) {
    transform.position(SetY(transform.position(), value));
}
void ExtensionsPlacement::SetZ(Transform& transform, float value) {
    transform.position(SetZ(transform.position(), value));
}
void ExtensionsPlacement::AddX(Transform& transform, float value) {
    // One reading supplies all three components. Position (1, 2, 3) with value -4 is written back
    // as (-3, 2, 3).
    const Vector3 p = transform.position();
    transform.position({p.x + value, p.y, p.z});
}
void ExtensionsPlacement::AddY(Transform& transform, float value) {
    const Vector3 p = transform.position();
    transform.position({p.x, p.y + value, p.z});
}
void ExtensionsPlacement::AddZ(Transform& transform, float value) {
    const Vector3 p = transform.position();
    transform.position({p.x, p.y, p.z + value});
}

void ExtensionsPlacement::SetLocalX(Transform& transform, float value) {
    // The vector helper knows nothing of spaces; the accessor does. Read and write must both use
    // localPosition, or an object under a displaced parent would jump.
    transform.localPosition(SetX(transform.localPosition(), value));
}
void ExtensionsPlacement::SetLocalY(Transform& transform, float value) {
    transform.localPosition(SetY(transform.localPosition(), value));
}
void ExtensionsPlacement::SetLocalZ(Transform& transform, float value) {
    transform.localPosition(SetZ(transform.localPosition(), value));
}
void ExtensionsPlacement::AddLocalX(Transform& transform, float value) {
    const Vector3 p = transform.localPosition();
    transform.localPosition({p.x + value, p.y, p.z});
}
void ExtensionsPlacement::AddLocalY(Transform& transform, float value) {
    const Vector3 p = transform.localPosition();
    transform.localPosition({p.x, p.y + value, p.z});
}
void ExtensionsPlacement::AddLocalZ(Transform& transform, float value) {
    const Vector3 p = transform.localPosition();
    transform.localPosition({p.x, p.y, p.z + value});
}

void ExtensionsPlacement::SetX(SceneObject& object, float value) {
    SetX(object.transform(), value);
}
void ExtensionsPlacement::SetY(SceneObject& object, float value) {
    SetY(object.transform(), value);
}
void ExtensionsPlacement::SetZ(SceneObject& object, float value) {
    SetZ(object.transform(), value);
}
void ExtensionsPlacement::AddX(SceneObject& object, float value) {
    AddX(object.transform(), value);
}
void ExtensionsPlacement::AddY(SceneObject& object, float value) {
    AddY(object.transform(), value);
}
void ExtensionsPlacement::AddZ(SceneObject& object, float value) {
    AddZ(object.transform(), value);
}
void ExtensionsPlacement::SetLocalX(SceneObject& object, float value) {
    SetLocalX(object.transform(), value);
}
void ExtensionsPlacement::SetLocalY(SceneObject& object, float value) {
    SetLocalY(object.transform(), value);
}
void ExtensionsPlacement::SetLocalZ(SceneObject& object, float value) {
    SetLocalZ(object.transform(), value);
}
void ExtensionsPlacement::AddLocalX(SceneObject& object, float value) {
    AddLocalX(object.transform(), value);
}
void ExtensionsPlacement::AddLocalY(SceneObject& object, float value) {
    AddLocalY(object.transform(), value);
}
void ExtensionsPlacement::AddLocalZ(SceneObject& object, float value) {
    AddLocalZ(object.transform(), value);
}

Vector3 ExtensionsPlacement::IncreaseOnAxis(Vector3 value, Axes axis, float incValue) {
    // The switch edits the by-value parameter, so the caller's vector keeps its numbers: (1, 2, 3)
    // on Axes::Y with 0.5 returns (1, 2.5, 3).
    switch (axis) {
        case Axes::X:
            value.x += incValue;
            break;
        case Axes::Y:
            value.y += incValue;
            break;
        case Axes::Z:
            value.z += incValue;
            break;
    }
    return value;
}

void ExtensionsPlacement::LookAtY(Transform& transform, const Vector3& point) {
    const Vector3 p = transform.position();
    // A zero y keeps the direction level, so a higher or lower point does not tilt the object.
    // From (1, 5, 1) towards (4, 9, 5) the direction is (3, 0, 4). A point straight above or below
    // leaves a zero vector, and LookRotation then decides the result.
    transform.rotation(LookRotation(Vector3(point.x - p.x, 0.0f, point.z - p.z)));
}

Quaternion ExtensionsPlacement::GetLookAtRotation(const Transform& self, const Vector3& target) {
    // The height difference stays in the direction, so unlike LookAtY this rotation can pitch up
    // or down.
    return LookRotation(target - self.position());
}

}  // namespace crusher
