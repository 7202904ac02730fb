#pragma once
// Builds the Bullet side of the physics components: a collider's shape at its object's scale; a rigid
// body's compound (or single shape), centre of mass, mass properties, flags and pose, with the trigger
// colliders that move with it; the object of a static collider. The world decides what to rebuild.

#include <LinearMath/btTransform.h>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace crusher {

class Collider;
class RigidBody;
class Transform;
struct ColliderSlot;

class BodyBuilder {
  public:
    explicit BodyBuilder(btDiscreteDynamicsWorld& world) : world_(world) {}

    // Rebuilds the collider's shape (the objects using it are out of Bullet by now).
    void Shape(Collider& collider);
    // Rebuilds the body from the colliders listed in its slot and adds it, and them, to Bullet.
    void Body(RigidBody& body);
    // Adds a collider without a body as a static object (or a static trigger).
    void Static(Collider& collider);

    // Puts a body at `pose` (of its Bullet frame) as a jump, not as motion.
    static void Place(RigidBody& body, const btTransform& pose);
    // Wakes the sleeping bodies touching the object's box: something they rest on changed.
    void WakeAround(const btCollisionObject& object);

    // The shape's frame in its owner's object frame, or in its own object's frame without an owner.
    static btTransform LocalFrame(const Collider& collider, const ColliderSlot& slot);
    static btTransform ObjectPose(const Transform& transform);
    static bool SameFrame(const btTransform& a, const btTransform& b);

  private:
    void AddObject(Collider& collider, int flags, int activation, const btTransform& pose);

    btDiscreteDynamicsWorld& world_;
};

}  // namespace crusher
