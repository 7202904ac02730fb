/*
 * Ties a collider component to its Bullet side, the ColliderSlot. Enabling registers it with the
 * scene's PhysicsWorld, and disabling or destroying removes it. While slot_->world is set, the
 * setters report each change to that world; before that they only store the value.
 */
#include "physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "physics/BodySlot.h"
#include "physics/BulletMath.h"
#include "physics/ColliderSlot.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"

namespace crusher {

namespace {
// std::clamp would let NaN through, so non-finite input becomes 0, infinity included.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Collider::Collider() : slot_(std::make_unique<ColliderSlot>()) {}

// The derived class is already gone here, so nothing reached from Remove may call BuildShape.
Collider::~Collider() {
    if (slot_->world) slot_->world->Remove(*this);
}

void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (slot_->world) slot_->world->Changed(*this);
}

// Has no upper limit, unlike bounciness.
void Collider::friction(float value) {
    friction_ = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    if (slot_->world) slot_->world->Changed(*this);
}

void Collider::bounciness(float value) {
    bounciness_ = Clamp01(value);
    if (slot_->world) slot_->world->Changed(*this);
}

void Collider::ShapeChanged() {
    slot_->shapeDirty = true;
    if (slot_->world) slot_->world->Changed(*this);
}

// Starts at the collider's own object, so the nearest enabled body wins; a disabled or dying one
// is passed over and the search goes on upwards.
RigidBody* Collider::attachedRigidbody() const {
    // Walks the components in place: the belt asks this for every body it carries, every step.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& component : t->sceneObject().components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body && !body->isDestroying() && body->enabled()) return body;
        }
    }
    return nullptr;
}

// Reads the pose from Bullet, not from the Transform, so a move not yet handed to physics does not
// show. Without a shape or a live Bullet object it is a zero-size box at the object's position.
Bounds Collider::bounds() const {
    const ColliderSlot& slot = *slot_;
    const btCollisionShape* shape = slot.built.shape.get();
    if (!slot.world || !shape) return {transform().position(), Vector3(0.0f)};
    btTransform frame;
    if (slot.object && slot.inWorld) {
        frame = slot.object->getWorldTransform();
    } else if (slot.owner && slot.owner->slot_->inWorld) {
        const BodySlot& body = *slot.owner->slot_;
        // Bullet's body frame sits at the centre of mass; the inverse offset leads back to the
        // object frame, in which slot.local is given.
        frame = body.body->getWorldTransform() * body.inverseCenterOfMass * slot.local;
    } else {
        return {transform().position(), Vector3(0.0f)};
    }
    btVector3 lo, hi;
    shape->getAabb(frame, lo, hi);
    return Bounds::FromMinMax(ToVector3(lo), ToVector3(hi));
}

void Collider::OnEnable() {
    scene().GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (slot_->world) slot_->world->Remove(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_);
}

}  // namespace crusher
