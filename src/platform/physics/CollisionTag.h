#pragma once
// What the physics layer knows about each Bullet object it owns, kept as the object's user pointer:
// the collision filter, the trigger scan and ray casts read it to map Bullet's answers back to colliders.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstddef>
#include <vector>

namespace crusher {

class Collider;
class RigidBody;

struct CollisionTag {
    RigidBody* body = nullptr;     // the rigid body the object moves with, if any
    Collider* collider = nullptr;  // the object's one collider; none for a body's compound
    const std::vector<Collider*>* children = nullptr;  // a body's solid colliders, by compound child index
    int layer = 0;
    bool isTrigger = false;
    bool isDynamic = false;  // a non-kinematic rigid body

    // The collider behind a contact point or ray hit on this object; `childIndex` is the compound child.
    Collider* ColliderAt(int childIndex) const {
        if (collider) return collider;
        if (!children || children->empty()) return nullptr;
        if (children->size() == 1) return children->front();
        const auto index = static_cast<std::size_t>(childIndex);
        return childIndex >= 0 && index < children->size() ? (*children)[index] : nullptr;
    }
};

inline const CollisionTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const CollisionTag*>(object->getUserPointer()) : nullptr;
}

}  // namespace crusher
