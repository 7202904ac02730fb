#pragma once
// Where an object is and how it is turned: position setters on transforms (and on scene objects, for
// their transform), the same component setters on plain vectors, and look rotations.

#include "core/MathTypes.h"

namespace crusher {

class SceneObject;
class Transform;

class ExtensionsPlacement {
  public:
    enum class Axes { X = 0, Y = 1, Z = 2 };

    // World position: one component set or shifted, the others read back unchanged.
    static void SetX(Transform& transform, float value);
    static void SetY(Transform& transform, float value);
    static void SetZ(Transform& transform, float value);
    static void AddX(Transform& transform, float value);
    static void AddY(Transform& transform, float value);
    static void AddZ(Transform& transform, float value);
    // The same in the parent's space.
    static void SetLocalX(Transform& transform, float value);
    static void SetLocalY(Transform& transform, float value);
    static void SetLocalZ(Transform& transform, float value);
    static void AddLocalX(Transform& transform, float value);
    static void AddLocalY(Transform& transform, float value);
    static void AddLocalZ(Transform& transform, float value);

    static void SetX(SceneObject& object, float value);
    static void SetY(SceneObject& object, float value);
    static void SetZ(SceneObject& object, float value);
    static void AddX(SceneObject& object, float value);
    static void AddY(SceneObject& object, float value);
    static void AddZ(SceneObject& object, float value);
    static void SetLocalX(SceneObject& object, float value);
    static void SetLocalY(SceneObject& object, float value);
    static void SetLocalZ(SceneObject& object, float value);
    static void AddLocalX(SceneObject& object, float value);
    static void AddLocalY(SceneObject& object, float value);
    static void AddLocalZ(SceneObject& object, float value);

    // Copies of a vector with one component replaced or zeroed.
    static Vector3 SetX(Vector3 pos, float value) { return {value, pos.y, pos.z}; }
    static Vector3 SetY(Vector3 pos, float value) { return {pos.x, value, pos.z}; }
    static Vector3 SetZ(Vector3 pos, float value) { return {pos.x, pos.y, value}; }
    static Vector3 ResetX(Vector3 pos) { return SetX(pos, 0.0f); }
    static Vector3 ResetY(Vector3 pos) { return SetY(pos, 0.0f); }
    static Vector3 ResetZ(Vector3 pos) { return SetZ(pos, 0.0f); }
    // `incValue` added to the chosen component; a value outside the enumeration changes nothing.
    static Vector3 IncreaseOnAxis(Vector3 value, Axes axis, float incValue);

    // Turns the object about the vertical axis only, to face `point` seen from its own height.
    static void LookAtY(Transform& transform, const Vector3& point);
    // The rotation that would face `target` from where the object is; nothing changes.
    static Quaternion GetLookAtRotation(const Transform& self, const Vector3& target);
};

}  // namespace crusher
