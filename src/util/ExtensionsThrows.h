#pragma once
// Throwing a rigid body onto a target with the built-in gravity of -9.81, and freezing a body's motion.
// The throws add a velocity change (mass ignored) on top of whatever the body is doing already.

#include "core/MathTypes.h"

namespace crusher {

class RigidBody;
class Transform;

class ExtensionsThrows {
  public:
    static constexpr float kGravity = -9.81f;

    // From the object's position, rising `maxHeight` above it and falling onto the target's height: in
    // the y-z plane (no x speed) by the object's own body, in full 3-D, or by another body.
    // MissingReference when the object has no body of its own.
    static void Throw2D(Transform& object, const Vector3& TargetPosition, float maxHeight);
    static void Throw3D(Transform& object, const Vector3& TargetPosition, float maxHeight);
    static void Throw(const Transform& object, RigidBody& myBody, const Vector3& TargetPosition,
                      float maxHeight);

    // Each replaces the body's whole set of freezes. The axis flags pick the axes frozen; a lock value of
    // false releases them.
    static void LockRotation(RigidBody& rigidBody, bool x, bool y, bool z);
    static void LockRotation(RigidBody& rigidBody, bool lockValue);
    static void LockPosition(RigidBody& rigidBody, bool x, bool y, bool z);
    static void LockPosition(RigidBody& rigidBody, bool lockValue);
    // Position and rotation on every axis.
    static void Lock(RigidBody& rigidBody, bool lockValue);
};

}  // namespace crusher
