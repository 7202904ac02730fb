#pragma once
// The Bullet side of one rigid body.

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/MathTypes.h"
#include "physics/CollisionTag.h"

namespace crusher {

class Collider;
class PhysicsWorld;

struct BodySlot {
    BodySlot();
    ~BodySlot();

    // Declared before the body, which points at it.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> solids;    // compound child index → collider
    std::vector<Collider*> triggers;  // trigger colliders moving with the body, each its own object
    // The Bullet body's frame (centre of mass) in the object's frame, and back.
    btTransform centerOfMass = btTransform::getIdentity();
    btTransform inverseCenterOfMass = btTransform::getIdentity();
    bool centered = true;  // the two frames are one
    CollisionTag tag;

    PhysicsWorld* world = nullptr;  // set while registered
    std::uint64_t serial = 0;
    int depth = 0;  // rigid bodies above this one
    bool inWorld = false;
    bool dirty = true;  // rebuild shape and mass properties before the next use
    bool wasSleeping = false;
    bool moved = false;   // MovePosition/MoveRotation took effect in this step
    bool placed = false;  // just built from its transform: no need to move it there again
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    std::uint64_t moveRequestedAt = 0;  // the transform's pose version when the move was asked for
};

}  // namespace crusher
