#pragma once
// The Bullet side of one collider, kept by the physics world while the collider is live.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "physics/ColliderShape.h"
#include "physics/CollisionTag.h"

namespace crusher {

class PhysicsWorld;
class RigidBody;
class Transform;

struct ColliderSlot {
    PhysicsWorld* world = nullptr;   // set while the collider is registered
    std::uint64_t serial = 0;        // registration order in its world, fixed at the first registration
    std::uint32_t registration = 0;  // counts registrations, so events queued before a switch-off are dropped
    RigidBody* owner = nullptr;      // the body whose shape this collider is part of
    // The collider's transform and its parents up to the owner's (or to the root): a change of
    // parents anywhere on it changes the owner.
    std::vector<const Transform*> chain;

    ColliderShape built;
    Vector3 builtScale{0.0f};
    bool builtConvex = false;
    // Shape frame in the owner's object frame (world units), or in the collider's own object frame.
    btTransform local = btTransform::getIdentity();

    // Own Bullet object: a static collider, or a trigger moving with its body.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool placed = false;  // just built from its transform
    CollisionTag tag;

    bool ownerDirty = true;   // find the owning body again
    bool shapeDirty = true;   // rebuild the shape
    bool objectDirty = true;  // rebuild the own object
};

}  // namespace crusher
