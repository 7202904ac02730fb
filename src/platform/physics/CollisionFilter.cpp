/*
 * Decides from the two objects' tags whether a pair goes on to contact testing, and falls back to
 * Bullet's own groups and masks when either has no tag.
 */
#include "physics/CollisionFilter.h"

#include "physics/CollisionTag.h"

namespace crusher {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const CollisionTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const CollisionTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) {
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask);
    }
    // Static objects all have a null body, which must not count as a shared one.
    if (a->body && a->body == b->body) return false;
    if (!((layers_[static_cast<std::size_t>(a->layer & 31)] >> (b->layer & 31)) & 1u)) return false;
    if (a->isTrigger || b->isTrigger) return a->body || b->body;
    return a->isDynamic || b->isDynamic;
}

}  // namespace crusher
