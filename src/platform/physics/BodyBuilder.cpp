/*
 * Turns collider and rigid body settings into Bullet objects and adds them to the world. Shape()
 * must run first, since Body() and Static() read the built shapes and their centres from the
 * slots. Body() derives a centre of mass frame from its solids, sets mass and flags, places and
 * adds the body, then adds its triggers as separate objects. Static() handles colliders without a
 * body, and both share AddObject(). Poses pass between two frames, the object's and Bullet's,
 * linked by centerOfMass and its inverse.
 */
#include "physics/BodyBuilder.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Scene.h"
#include "io/Log.h"
#include "physics/BodySlot.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/ColliderSlot.h"
#include "physics/RigidBody.h"

namespace crusher {

namespace {
// Everything enters with the same group and mask, so these filters rule out no pair; an object's
// layer travels in its tag instead.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
// Sleeping bodies this close to an object that is removed or moved wake up, so nothing is left floating.
constexpr btScalar kWakeMargin = 0.05f;

// Collects nothing: it wakes dynamic bodies as the broadphase reports them and returns true so the
// query goes on. Objects without a tag are passed over.
class WakeCallback final : public btBroadphaseAabbCallback {
  public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const CollisionTag* tag = TagOf(object);
        if (tag && tag->isDynamic && !object->isActive()) object->activate(true);
        return true;
    }
};

// The pose of `from`'s object in the frame of `ancestor`'s object, in world units along the ancestor's
// axes. Built from local values only, so it is exactly the same every time nothing changed.
btTransform RelativePose(const Transform& from, const Transform& ancestor) {
    if (&from == &ancestor) return btTransform::getIdentity();
    Vector3 position(0.0f);
    Quaternion rotation = IdentityRotation();
    // Climbs from the object to the ancestor, applying each local scale, rotation and offset in
    // turn. The ancestor's own scale comes in after the loop: a child at x = 1 under an ancestor
    // scaled by 2 ends at x = 2.
    for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
    }
    return ToBullet(ancestor.lossyScale() * position, glm::normalize(rotation));
}

}  // namespace

btTransform BodyBuilder::LocalFrame(const Collider& collider, const ColliderSlot& slot) {
    const btTransform center(btQuaternion::getIdentity(), ToBullet(slot.built.center));
    if (!slot.owner) return center;
    return RelativePose(collider.transform(), slot.owner->transform()) * center;
}

bool BodyBuilder::SameFrame(const btTransform& a, const btTransform& b) {
    // Compares exactly, with no tolerance, so the smallest change counts as a different frame.
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

btTransform BodyBuilder::ObjectPose(const Transform& transform) {
    return ToBullet(transform.position(), transform.rotation());
}

void BodyBuilder::Shape(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    const Vector3 scale = collider.transform().lossyScale();
    // Colliders on a body and triggers ask for a convex shape; solid static colliders do not.
    const bool convex = slot.owner || collider.isTrigger();
    // The old shape goes only now, so a shared one the new build finds again is not dropped first.
    ColliderShape built;
    Scene::Guarded([&] { built = collider.BuildShape(scale, convex); });
    slot.built = std::move(built);
    slot.builtScale = scale;
    slot.builtConvex = convex;
    slot.shapeDirty = false;
}

// Each listed solid must already have its shape, and the body must be out of the Bullet world. The
// order matters: local frames, shape, mass, flags, pose, then adding.
void BodyBuilder::Body(RigidBody& owner) {
    BodySlot& slot = *owner.slot_;
    btRigidBody& body = *slot.body;
    for (Collider* collider : slot.solids) collider->slot_->local = LocalFrame(*collider, *collider->slot_);
    for (Collider* collider : slot.triggers) collider->slot_->local = LocalFrame(*collider, *collider->slot_);

    // A body of one collider takes that shape's frame; several share a compound about their centre.
    std::unique_ptr<btCompoundShape> compound;
    if (slot.solids.size() == 1) {
        slot.centerOfMass = slot.solids.front()->slot_->local;
        body.setCollisionShape(slot.solids.front()->slot_->built.shape.get());
    } else {
        // Averages the box centres weighted by box volume, in the owner's frame. A box of volume 1
        // at x = 0 and one of volume 3 at x = 4 give 12 / 4 = 3. The tiny minimum volume lets a
        // flat shape still count, and with no solids the centre stays at the origin.
        btVector3 weighted(0, 0, 0);
        btScalar total = 0;
        for (Collider* collider : slot.solids) {
            btVector3 lo, hi;
            collider->slot_->built.shape->getAabb(collider->slot_->local, lo, hi);
            const btVector3 size = hi - lo;
            const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
            weighted += (lo + hi) * 0.5f * volume;
            total += volume;
        }
        const btVector3 center = total > 0 ? weighted / total : btVector3(0, 0, 0);
        slot.centerOfMass = btTransform(btQuaternion::getIdentity(), center);
        const btTransform toBody = slot.centerOfMass.inverse();
        const int count = static_cast<int>(slot.solids.size());
        // Above eight children the compound gets its own bounding-box tree, so a query need not
        // test them all.
        compound = std::make_unique<btCompoundShape>(count > 8, count);
        for (Collider* collider : slot.solids) {
            // Children are moved so the centre of mass is the compound's origin: with the centre
            // at x = 3, a child at 4 sits at 1. They go in the order of solids, which lets a child
            // index find its collider.
            compound->addChildShape(toBody * collider->slot_->local, collider->slot_->built.shape.get());
        }
        body.setCollisionShape(compound.get());
    }
    // The old compound leaves through the local variable and is freed at the end of the function,
    // when the body already points to its new shape. With a single solid this leaves the slot
    // without one.
    slot.compound.swap(compound);
    slot.inverseCenterOfMass = slot.centerOfMass.inverse();
    slot.centered = SameFrame(slot.centerOfMass, btTransform::getIdentity());

    // Cleared first because the same body may have been kinematic in its previous build.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (owner.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        if (!(std::isfinite(owner.mass_) && owner.mass_ > 0.0f)) {
            Log::Error("RigidBody on '" + owner.sceneObject().name() + "': a mass must be above 0; using 1");
        }
        const btScalar mass = owner.EffectiveMass();
        // Stays zero without solids, which leads to the fallback below. A solid ball has inertia
        // 2/5 * m * r * r, which for r = 0.5 is 0.1 * m, so mass 10 gives 1 on each axis.
        btVector3 inertia(0, 0, 0);
        if (!slot.solids.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        // A body without colliders still turns, like a half-metre ball.
        if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        body.setMassProps(mass, inertia);
    }
    // After setMassProps, which marks a massless body static.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    if (!slot.solids.empty()) {
        const Collider& first = *slot.solids.front();
        // Bullet by default multiplies the values of two touching objects, so the roots yield
        // their geometric mean: 0.4 and 0.9 give 0.6. Only the first solid sets the body's
        // material.
        body.setFriction(std::sqrt(first.friction()));
        body.setRestitution(std::sqrt(first.bounciness()));
    }
    slot.tag.isDynamic = !owner.isKinematic();
    slot.tag.layer = owner.sceneObject().layer();
    owner.ApplyMotionSettings();

    const btTransform pose = ObjectPose(owner.transform()) * slot.centerOfMass;
    // Placed before it is added, so the broadphase takes its first box from the right pose.
    Place(owner, pose);
    world_.addRigidBody(&body, kGroup, kMask);
    slot.inWorld = true;
    if (owner.isKinematic()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because a plain state change is ignored while a body is in DISABLE_DEACTIVATION,
        // as one that was kinematic before still is.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    slot.wasSleeping = false;
    slot.dirty = false;
    slot.placed = true;

    // Takes the centre of mass back out, since trigger frames are relative to the object and not
    // to the Bullet body.
    const btTransform object = pose * slot.inverseCenterOfMass;
    for (Collider* trigger : slot.triggers) {
        ColliderSlot& c = *trigger->slot_;
        // Reset whole, so nothing remains from an earlier use of the slot.
        c.tag = {};
        c.tag.body = &owner;
        c.tag.collider = trigger;
        c.tag.isTrigger = true;
        c.tag.layer = trigger->sceneObject().layer();
        AddObject(*trigger,
                  btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT,
                  DISABLE_DEACTIVATION, object * c.local);
        c.objectDirty = false;
    }
}

void BodyBuilder::Static(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    if (!slot.built.shape) return;
    slot.local = LocalFrame(collider, slot);
    slot.tag = {};
    slot.tag.collider = &collider;
    slot.tag.isTrigger = collider.isTrigger();
    slot.tag.layer = collider.sceneObject().layer();
    const int flags = btCollisionObject::CF_STATIC_OBJECT |
                      (collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    // Triggers stay awake so their contacts stay current even next to sleeping bodies.
    AddObject(collider, flags, collider.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING,
              ObjectPose(collider.transform()) * slot.local);
    slot.placed = true;
    // A solid that appears may touch or push sleeping bodies, so they must wake; a trigger has no
    // contact response.
    if (!collider.isTrigger()) WakeAround(*slot.object);
}

void BodyBuilder::AddObject(Collider& collider, int flags, int activation, const btTransform& pose) {
    ColliderSlot& slot = *collider.slot_;
    // The object is reused across rebuilds and must be out of the world when this is called, as it
    // is added again below.
    if (!slot.object) slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.built.shape.get());
    object.setCollisionFlags(flags);
    // Bullet keeps this address, so the slot must stay where it is in memory as long as the object
    // is in use.
    object.setUserPointer(&slot.tag);
    object.setFriction(std::sqrt(collider.friction()));
    object.setRestitution(std::sqrt(collider.bounciness()));
    object.setWorldTransform(pose);
    // Matching poses leave no difference that could be read as motion.
    object.setInterpolationWorldTransform(pose);
    world_.addCollisionObject(&object, kGroup, kMask);
    object.forceActivationState(activation);
    slot.inWorld = true;
}

void BodyBuilder::Place(RigidBody& owner, const btTransform& pose) {
    btRigidBody& body = *owner.slot_->body;
    if (owner.isKinematic()) {
        // Where it starts the next step too, so the jump is not taken for motion.
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    } else {
        // Also turns the inertia tensor with the body.
        body.setCenterOfMassTransform(pose);
    }
}

void BodyBuilder::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeCallback wake;
    // Uses boxes, not exact shapes. For an object whose top is at y = 1, a sleeping body whose box
    // starts at 1.04 wakes, since the search reaches 1.05.
    world_.getBroadphase()->aabbTest(lo - margin, hi + margin, wake);
}

}  // namespace crusher
