/*
 * Launches rigid bodies at a target and freezes their motion. A throw takes its start from the
 * transform, has MathsAndPhysicsThrows work out the launch velocity, and adds that to the body.
 * The lock functions assign a complete set of constraint flags, so LockRotation after LockPosition
 * leaves the rotation flags alone in force.
 */
#include "util/ExtensionsThrows.h"

#include <string>

#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "physics/RigidBody.h"
#include "util/MathsAndPhysicsThrows.h"

namespace crusher {

namespace {

// Throws instead of returning null, so callers can use the reference unchecked; `operation` puts
// the caller's name in the message.
RigidBody& OwnBody(const Transform& object, const char* operation) {
    RigidBody* body = object.sceneObject().GetComponent<RigidBody>();
    if (!body) {
        throw MissingReference(std::string(operation) + ": '" + object.sceneObject().name() +
                               "' has no RigidBody to throw");
    }
    return *body;
}

RigidbodyConstraints FreezesOf(bool x, bool y, bool z, RigidbodyConstraints onX, RigidbodyConstraints onY,
                               RigidbodyConstraints onZ) {
    // Starting from None means an axis whose flag is false ends up released. With x and z true the
    // result is onX | onZ.
    RigidbodyConstraints result = RigidbodyConstraints::None;
    if (x) result = result | onX;
    if (y) result = result | onY;
    if (z) result = result | onZ;
    return result;
}

}  // namespace

void ExtensionsThrows::Throw2D(Transform& object, const Vector3& TargetPosition, float maxHeight) {
    Throw(object, OwnBody(object, "Throw2D"), TargetPosition, maxHeight);
}

void ExtensionsThrows::Throw3D(Transform& object, const Vector3& TargetPosition, float maxHeight) {
    RigidBody& body = OwnBody(object, "Throw3D");
    // The helper's result is a velocity despite its name, hence VelocityChange; another mode would
    // bring mass or the time step into it. The arc meets the target if the body was at rest, and
    // the target may lie at most `maxHeight` above the start.
    body.AddForce(MathsAndPhysicsThrows::Get3DThrowForceFromAtoB(object.position(), TargetPosition, maxHeight,
                                                                 kGravity),
                  ForceMode::VelocityChange);
}

void ExtensionsThrows::Throw(const Transform& object, RigidBody& myBody, const Vector3& TargetPosition,
                             float maxHeight) {
    myBody.AddForce(
        MathsAndPhysicsThrows::GetThrowForceFromAtoB(object.position(), TargetPosition, maxHeight, kGravity),
        ForceMode::VelocityChange);
}

void ExtensionsThrows::LockRotation(RigidBody& rigidBody, bool x, bool y, bool z) {
    using C = RigidbodyConstraints;
    rigidBody.constraints(FreezesOf(x, y, z, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

void ExtensionsThrows::LockRotation(RigidBody& rigidBody, bool lockValue) {
    // With false the set becomes None, which also lifts any position freezes.
    LockRotation(rigidBody, lockValue, lockValue, lockValue);
}

void ExtensionsThrows::LockPosition(RigidBody& rigidBody, bool x, bool y, bool z) {
    using C = RigidbodyConstraints;
    rigidBody.constraints(FreezesOf(x, y, z, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
}

void ExtensionsThrows::LockPosition(RigidBody& rigidBody, bool lockValue) {
    LockPosition(rigidBody, lockValue, lockValue, lockValue);
}

void ExtensionsThrows::Lock(RigidBody& rigidBody, bool lockValue) {
    rigidBody.constraints(lockValue ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
}

}  // namespace crusher
