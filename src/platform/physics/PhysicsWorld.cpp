#include "physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/Scene.h"
#include "physics/BodyBuilder.h"
#include "physics/BodySlot.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/ColliderSlot.h"
#include "physics/CollisionFilter.h"
#include "physics/RigidBody.h"

namespace crusher {

namespace {
constexpr btScalar kSecondsBeforeSleep = 1.0f;

template <class T, class SerialOf>
void InsertBySerial(std::vector<T*>& list, T* item, SerialOf serialOf) {
    const auto at = std::lower_bound(list.begin(), list.end(), serialOf(*item),
                                     [&](const T* x, std::uint64_t serial) { return serialOf(*x) < serial; });
    list.insert(at, item);
}
}  // namespace

struct PhysicsWorld::Bullet {
    explicit Bullet(const std::array<std::uint32_t, 32>& layers) : filter(layers) {
        // GJK finds one contact point per step. For a hull against a flat face (a box, a mesh's
        // triangle) a few perturbed tries add the others, so a piece lands flat instead of rocking on a
        // corner; hulls against each other and round shapes gather their points over a few steps.
        hullContacts.m_numPerturbationIterations = 3;
        hullContacts.m_minimumPointsPerturbationThreshold = 3;
        for (const int flat : {BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE}) {
            dispatcher.registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, flat, &hullContacts);
            dispatcher.registerCollisionCreateFunc(flat, CONVEX_HULL_SHAPE_PROXYTYPE, &hullContacts);
        }
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Sleeping and static objects keep their boxes; whatever moves them refreshes theirs.
        world.setForceUpdateAllAabbs(false);
    }
    CollisionFilter filter;
    btDefaultCollisionConfiguration configuration;
    btGjkEpaPenetrationDepthSolver hullDepth;
    btConvexConvexAlgorithm::CreateFunc hullContacts{&hullDepth};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), bullet_(std::make_unique<Bullet>(matrix_)), builder_(bullet_->world) {
    // Bullet puts a resting group to sleep only once every body in it has been slow for this long;
    // its two-second default keeps settled piles awake (and costly) long after they look still.
    gDeactivationTime = kSecondsBeforeSleep;
    matrix_.fill(~0u);
    bullet_->world.setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    closing_ = true;
    // Components leave in OnDisable before the scene frees them; this only guards a world dropped early.
    for (RigidBody* body : bodies_) {
        Detach(*body->slot_);
        body->slot_->world = nullptr;
    }
    for (Collider* collider : colliders_) {
        RemoveObject(*collider);
        collider->slot_->world = nullptr;
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return bullet_->world;
}

void PhysicsWorld::OnSceneClosing() {
    closing_ = true;
    triggers_.Clear();
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::gravity(const Vector3& value) {
    gravity_ = value;
    bullet_->world.setGravity(ToBullet(value));
    for (RigidBody* body : bodies_) {
        body->ApplyMotionSettings();
        body->WakeUp();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        throw std::out_of_range("IgnoreLayerCollision: a layer is a number from 0 to 31");
    }
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    layersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        throw std::out_of_range("GetIgnoreLayerCollision: a layer is a number from 0 to 31");
    }
    return !LayersCollide(layerA, layerB);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::MarkDirty(RigidBody& body) {
    body.slot_->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::Add(RigidBody& body) {
    BodySlot& slot = *body.slot_;
    if (slot.world) return;
    slot.world = this;
    if (slot.serial == 0) slot.serial = nextSerial_++;
    slot.movePosition.reset();
    slot.moveRotation.reset();
    InsertBySerial(bodies_, &body, [](const RigidBody& b) { return b.slot_->serial; });
    MarkDirty(body);
    // Colliders at and below the body now belong to it.
    for (Collider* collider : body.sceneObject().GetComponentsInChildren<Collider>()) {
        if (collider->slot_->world == this) collider->slot_->ownerDirty = true;
    }
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodySlot& slot = *body.slot_;
    if (slot.world != this) return;
    Detach(slot);
    for (Collider* collider : colliders_) {
        ColliderSlot& c = *collider->slot_;
        if (c.owner != &body) continue;
        RemoveObject(*collider);
        c.owner = nullptr;
        c.ownerDirty = true;
        c.objectDirty = true;
    }
    slot.solids.clear();
    slot.triggers.clear();
    std::erase(bodies_, &body);
    slot.world = nullptr;
    slot.inWorld = false;
    structureDirty_ = true;
}

void PhysicsWorld::Changed(RigidBody& body) {
    if (body.slot_->world == this) MarkDirty(body);
}

void PhysicsWorld::Add(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    if (slot.world) return;
    slot.world = this;
    if (slot.serial == 0) slot.serial = nextSerial_++;
    ++slot.registration;
    slot.ownerDirty = true;
    slot.objectDirty = true;
    InsertBySerial(colliders_, &collider, [](const Collider& c) { return c.slot_->serial; });
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    if (slot.world != this) return;
    triggers_.Forget(collider);
    RemoveObject(collider);
    // The body's compound points at this collider's shape, which may be freed before the next step.
    if (slot.owner) {
        BodySlot& body = *slot.owner->slot_;
        Detach(body);
        std::erase(body.solids, &collider);
        std::erase(body.triggers, &collider);
    }
    slot.owner = nullptr;
    std::erase(colliders_, &collider);
    slot.world = nullptr;
    slot.ownerDirty = true;
    slot.objectDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::Changed(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    if (slot.world != this) return;
    slot.shapeDirty = true;
    slot.objectDirty = true;
    if (slot.owner) MarkDirty(*slot.owner);
    structureDirty_ = true;
}

// ---------------------------------------------------------------- structure

RigidBody* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (RigidBody* body : t->sceneObject().GetComponents<RigidBody>()) {
            if (body->slot_->world == this) return body;
        }
    }
    return nullptr;
}

bool PhysicsWorld::ChainIntact(const ColliderSlot& slot, const Transform& from) const {
    const Transform* t = &from;
    for (const Transform* expected : slot.chain) {
        if (t != expected) return false;
        t = t->parent();
    }
    // Without an owner the chain ends at the root: gaining a parent may bring a body above.
    return slot.owner || t == nullptr;
}

void PhysicsWorld::Detach(BodySlot& body) {
    if (body.inWorld) {
        if (!closing_) builder_.WakeAround(*body.body);
        bullet_->world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    for (Collider* trigger : body.triggers) RemoveObject(*trigger);
    body.dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::RemoveObject(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    if (!slot.inWorld) return;
    if (!closing_ && !slot.tag.isTrigger) builder_.WakeAround(*slot.object);
    bullet_->world.removeCollisionObject(slot.object.get());
    slot.inWorld = false;
}

void PhysicsWorld::ResolveStructure() {
    // 1. Owners, and what their changes make dirty.
    for (Collider* collider : colliders_) {
        ColliderSlot& slot = *collider->slot_;
        if (slot.ownerDirty) {
            RigidBody* owner = FindOwner(*collider);
            if (slot.owner && slot.owner != owner) MarkDirty(*slot.owner);
            slot.owner = owner;
            if (owner) MarkDirty(*owner);
            slot.chain.clear();
            for (const Transform* t = &collider->transform(); t; t = t->parent()) {
                slot.chain.push_back(t);
                if (owner && t == &owner->transform()) break;
            }
            slot.ownerDirty = false;
            slot.objectDirty = true;
        }
        if ((slot.owner || collider->isTrigger()) != slot.builtConvex) slot.shapeDirty = true;
        if (slot.shapeDirty) {
            slot.objectDirty = true;
            if (slot.owner) MarkDirty(*slot.owner);
        }
    }
    // 2. Take out of Bullet whatever is rebuilt, before the shapes it points at are replaced.
    for (RigidBody* body : bodies_) {
        if (body->slot_->dirty) Detach(*body->slot_);
    }
    for (Collider* collider : colliders_) {
        if (collider->slot_->objectDirty) RemoveObject(*collider);
    }
    // 3. Shapes.
    for (Collider* collider : colliders_) {
        if (collider->slot_->shapeDirty) builder_.Shape(*collider);
    }
    // 4. Bodies, each with its colliders in registration order.
    for (RigidBody* body : bodies_) {
        if (!body->slot_->dirty) continue;
        body->slot_->solids.clear();
        body->slot_->triggers.clear();
    }
    for (Collider* collider : colliders_) {
        ColliderSlot& slot = *collider->slot_;
        if (!slot.owner || !slot.owner->slot_->dirty || !slot.built.shape) continue;
        (collider->isTrigger() ? slot.owner->slot_->triggers : slot.owner->slot_->solids).push_back(collider);
    }
    // 5. Bodies and static colliders go into Bullet in registration order, which fixes the order of
    // its pairs and contacts, and with it the outcome of each step.
    auto body = bodies_.begin();
    for (Collider* collider : colliders_) {
        for (; body != bodies_.end() && (*body)->slot_->serial < collider->slot_->serial; ++body) {
            if ((*body)->slot_->dirty) Rebuild(**body);
        }
        ColliderSlot& slot = *collider->slot_;
        if (slot.objectDirty && !slot.owner) builder_.Static(*collider);
        slot.objectDirty = false;
    }
    for (; body != bodies_.end(); ++body) {
        if ((*body)->slot_->dirty) Rebuild(**body);
    }
    structureDirty_ = false;
}

void PhysicsWorld::Rebuild(RigidBody& body) {
    builder_.Body(body);
    body.slot_->depth = DepthOf(body);
}

int PhysicsWorld::DepthOf(const RigidBody& body) const {
    int depth = 0;
    for (const Transform* t = body.transform().parent(); t; t = t->parent()) {
        if (const RigidBody* above = t->sceneObject().GetComponent<RigidBody>();
            above && above->slot_->world == this) {
            ++depth;
        }
    }
    return depth;
}

void PhysicsWorld::RefilterLayers() {
    layersDirty_ = false;
    for (RigidBody* body : bodies_) {
        if (body->slot_->inWorld) bullet_->world.refreshBroadphaseProxy(body->slot_->body.get());
    }
    for (Collider* collider : colliders_) {
        if (collider->slot_->inWorld) bullet_->world.refreshBroadphaseProxy(collider->slot_->object.get());
    }
}

// ---------------------------------------------------------------- syncing

void PhysicsWorld::SyncTransforms() {
    Flush(false);
}

void PhysicsWorld::Flush(bool stepping) {
    DetectChanges();
    if (structureDirty_) ResolveStructure();
    if (layersDirty_) RefilterLayers();
    PushPoses(stepping);
}

void PhysicsWorld::DetectChanges() {
    for (Collider* collider : colliders_) {
        ColliderSlot& slot = *collider->slot_;
        const Transform& transform = collider->transform();
        if (slot.inWorld && collider->sceneObject().layer() != slot.tag.layer) {
            slot.tag.layer = collider->sceneObject().layer();
            layersDirty_ = true;
        }
        if (!transform.hasChanged) continue;
        if (!ChainIntact(slot, transform)) {
            slot.ownerDirty = true;
            structureDirty_ = true;
        } else if (slot.built.shape && transform.lossyScale() != slot.builtScale) {
            slot.shapeDirty = true;
            structureDirty_ = true;
        } else if (slot.owner && &slot.owner->transform() != &transform &&
                   !BodyBuilder::SameFrame(BodyBuilder::LocalFrame(*collider, slot), slot.local)) {
            MarkDirty(*slot.owner);
        }
    }
    for (RigidBody* body : bodies_) {
        BodySlot& slot = *body->slot_;
        if (slot.inWorld && body->sceneObject().layer() != slot.tag.layer) {
            slot.tag.layer = body->sceneObject().layer();
            layersDirty_ = true;
        }
    }
}

void PhysicsWorld::Teleport(RigidBody& owner, const Vector3& position, const Quaternion& rotation) {
    BodySlot& slot = *owner.slot_;
    btRigidBody& body = *slot.body;
    // Velocity is kept: a tween carrying a dynamic body moves it without stopping it.
    BodyBuilder::Place(owner, ToBullet(position, rotation) * slot.centerOfMass);
    if (!owner.isKinematic()) body.activate(true);
    bullet_->world.updateSingleAabb(&body);
    ForgetContacts(body);
}

void PhysicsWorld::ForgetContacts(btCollisionObject& object) {
    // Contact points cached at the old place would be matched to the new one, leaving a partial
    // manifold that tips a resting body over; they are worked out afresh.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        bullet_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bullet_->dispatcher);
    }
}

void PhysicsWorld::PlaceFollowers(RigidBody& owner) {
    const BodySlot& slot = *owner.slot_;
    const btTransform object = slot.body->getWorldTransform() * slot.inverseCenterOfMass;
    for (Collider* trigger : slot.triggers) {
        ColliderSlot& c = *trigger->slot_;
        if (!c.inWorld) continue;
        c.object->setWorldTransform(object * c.local);
        bullet_->world.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::PushPoses(bool stepping) {
    for (RigidBody* owner : bodies_) {
        BodySlot& slot = *owner->slot_;
        if (!slot.inWorld) continue;
        Transform& transform = owner->transform();
        // Moving a body that was just put where its transform is would only stir the broadphase.
        const bool placed = std::exchange(slot.placed, false);
        if (transform.hasChanged && !placed) {
            Teleport(*owner, transform.position(), transform.rotation());
            // Code (or a tween) placed the body after a physics move was asked for: the newer
            // placement wins, or a body carried by a belt would stay on the belt while a jump tween
            // shows it flying.
            if (transform.poseVersion() != slot.moveRequestedAt) {
                slot.movePosition.reset();
                slot.moveRotation.reset();
            }
            // A new parent may put the body below (or out from under) another one.
            slot.depth = DepthOf(*owner);
        }
        transform.hasChanged = false;
        if (stepping && (slot.movePosition || slot.moveRotation)) {
            btRigidBody& body = *slot.body;
            const btTransform current = body.getWorldTransform() * slot.inverseCenterOfMass;
            const Vector3 position = slot.movePosition.value_or(ToVector3(current.getOrigin()));
            const Quaternion rotation = slot.moveRotation.value_or(ToQuaternion(current.getRotation()));
            const btTransform target = ToBullet(position, rotation) * slot.centerOfMass;
            // A kinematic body keeps where it was as the step's start and travels; a dynamic one is placed.
            if (owner->isKinematic()) {
                body.setWorldTransform(target);
            } else {
                BodyBuilder::Place(*owner, target);
                body.activate(true);
            }
            bullet_->world.updateSingleAabb(&body);
            if (!owner->isKinematic()) ForgetContacts(body);
            slot.movePosition.reset();
            slot.moveRotation.reset();
            slot.moved = true;
        }
        if (!slot.triggers.empty()) PlaceFollowers(*owner);
    }
    for (Collider* collider : colliders_) {
        ColliderSlot& slot = *collider->slot_;
        const bool placed = std::exchange(slot.placed, false);
        if (!slot.inWorld || slot.owner || !collider->transform().hasChanged || placed) continue;
        btCollisionObject& object = *slot.object;
        const bool solid = !collider->isTrigger();
        if (solid) builder_.WakeAround(object);
        const btTransform pose = BodyBuilder::ObjectPose(collider->transform()) * slot.local;
        object.setWorldTransform(pose);
        object.setInterpolationWorldTransform(pose);
        bullet_->world.updateSingleAabb(&object);
        if (solid) builder_.WakeAround(object);
    }
    // Bullet now has every pose that code set (cleared after the loop above: colliders may share an object).
    for (Collider* collider : colliders_) {
        if (Transform& transform = collider->transform(); transform.hasChanged) transform.hasChanged = false;
    }
}

void PhysicsWorld::PullBody(RigidBody& owner) {
    BodySlot& slot = *owner.slot_;
    const btTransform& body = slot.body->getWorldTransform();
    const btTransform object = slot.centered ? body : body * slot.inverseCenterOfMass;
    Transform& transform = owner.transform();
    transform.SetWorldPoseFromPhysics(ToVector3(object.getOrigin()), ToQuaternion(object.getRotation()));
    // Moving the body marks everything below it changed; its own colliders did not move on it.
    transform.hasChanged = false;
    for (Collider* collider : slot.solids) collider->transform().hasChanged = false;
    for (Collider* collider : slot.triggers) collider->transform().hasChanged = false;
}

void PhysicsWorld::Pull() {
    const auto shouldPull = [](RigidBody& owner) {
        BodySlot& slot = *owner.slot_;
        const bool moved = slot.moved;
        slot.moved = false;
        if (owner.isKinematic()) return moved;
        const bool active = slot.body->isActive();
        // A body that fell asleep in this step still moved in it.
        const bool pull = active || !slot.wasSleeping || moved;
        slot.wasSleeping = !active;
        return pull;
    };
    nested_.clear();
    for (RigidBody* owner : bodies_) {
        if (!owner->slot_->inWorld) continue;
        if (owner->slot_->depth > 0) {
            nested_.push_back(owner);
        } else if (shouldPull(*owner)) {
            PullBody(*owner);
        }
    }
    if (nested_.empty()) return;
    // Below a moving body a dynamic body keeps its own pose: pull it after its parents, always. An
    // insertion sort: stable like stable_sort, without its buffer, and the list is short and mostly sorted.
    for (std::size_t i = 1; i < nested_.size(); ++i) {
        RigidBody* owner = nested_[i];
        std::size_t j = i;
        for (; j > 0 && nested_[j - 1]->slot_->depth > owner->slot_->depth; --j) nested_[j] = nested_[j - 1];
        nested_[j] = owner;
    }
    for (RigidBody* owner : nested_) {
        if (shouldPull(*owner) || !owner->isKinematic()) PullBody(*owner);
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::OnPhysicsStep(float stepSeconds) {
    Flush(true);
    // Exactly one Bullet step of the game's step: no substeps, no interpolation.
    bullet_->world.stepSimulation(stepSeconds, 0, stepSeconds);
    Pull();
    triggers_.Collect(bullet_->dispatcher);
    triggers_.Deliver();
}

}  // namespace crusher
