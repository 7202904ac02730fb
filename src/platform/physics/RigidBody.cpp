/*
 * Keeps one Bullet body for as long as the component exists and carries the component's settings
 * into it, in a world or not. Drag, gravity, constraints and velocity reach that body at once,
 * while a new mass or kinematic mode marks the slot dirty, so the world takes the body out and
 * rebuilds it at its next flush. Move requests wait in the slot for a physics step. The world
 * holds raw pointers to its bodies, so disabling or destroying the component has to remove it
 * there.
 */
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "physics/BodySlot.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsWorld.h"

namespace crusher {

namespace {
// A body whose kinetic energy per kilogram stays below half this speed squared (0.005 J/kg) for a
// second (see PhysicsWorld) falls asleep until something touches or moves it. Bullet compares the speeds one
// by one, so the turning speed is scaled by the body's radius of gyration: small pieces may turn faster.
constexpr btScalar kSleepSpeed = 0.1f;

// Mean principal inertia over mass is the radius of gyration squared. With 0.0025 the radius is
// 0.05, so the limit is 0.1 / 0.05 = 2 rad/s; the 0.01 floor caps it at 10 rad/s. Without a finite
// mass or inertia there is no radius to divide by, and the linear speed is used.
btScalar AngularSleepThreshold(const btRigidBody& body) {
    const btVector3 inverse = body.getInvInertiaDiagLocal();
    if (body.getInvMass() <= 0 || inverse.x() <= 0 || inverse.y() <= 0 || inverse.z() <= 0)
        return kSleepSpeed;
    const btScalar perMass = (1 / inverse.x() + 1 / inverse.y() + 1 / inverse.z()) * body.getInvMass() / 3;
    return kSleepSpeed / std::max(std::sqrt(perMass), btScalar(0.01));
}

btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
            HasAll(constraints, z) ? 0.0f : 1.0f};
}

// Drag removes this fraction of the velocity per second, as Bullet's damping expects.
btScalar DampingOf(float drag) {
    // Bullet scales velocity by (1 - damping) to the power of the step time, so this form gives a
    // decay of exp(-drag * t) at any step length. Drag 1 becomes about 0.632.
    return std::isfinite(drag) && drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}
}  // namespace

BodySlot::BodySlot() : compound(std::make_unique<btCompoundShape>(false)) {
    // Mass 1 and this inertia are provisional; they let velocities and settings be stored before
    // the world first builds the body.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(0.1f, 0.1f, 0.1f));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&tag);
}

BodySlot::~BodySlot() = default;

RigidBody::RigidBody() : slot_(std::make_unique<BodySlot>()) {
    slot_->tag.body = this;
    slot_->tag.children = &slot_->solids;
    slot_->tag.isDynamic = true;
    ApplyMotionSettings();
}

RigidBody::~RigidBody() {
    if (slot_->world) slot_->world->Remove(*this);
}

float RigidBody::EffectiveMass() const {
    // Zero, negative, infinite or NaN mass counts as 1, which keeps the divisions in AddForce
    // valid.
    return std::isfinite(mass_) && mass_ > 0.0f ? mass_ : 1.0f;
}

void RigidBody::StructureChanged() {
    slot_->dirty = true;
    if (slot_->world) slot_->world->Changed(*this);
}

// Can be repeated at will: it derives everything from the component's fields and the body's
// current state. The world calls it for every registered body when gravity changes.
void RigidBody::ApplyMotionSettings() {
    btRigidBody& body = *slot_->body;
    int flags = body.getFlags();
    // Without this flag Bullet would overwrite the body's own gravity with the world's when the
    // body is added or world gravity is set.
    flags = useGravity_ ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
    // The gyroscopic term would turn a body about an axis it is frozen on.
    const bool freezesRotation =
        (constraints_ & RigidbodyConstraints::FreezeRotation) != RigidbodyConstraints::None;
    flags = freezesRotation ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                            : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body.setFlags(flags);
    const Vector3 gravity = slot_->world ? slot_->world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
    body.setGravity(useGravity_ && !isKinematic_ ? ToBullet(gravity) : btVector3(0, 0, 0));
    body.setDamping(DampingOf(drag_), DampingOf(angularDrag_));
    using C = RigidbodyConstraints;
    body.setLinearFactor(FreeAxes(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(FreeAxes(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // Setting a factor does not stop motion already under way, so speed along a newly frozen axis
    // is removed here, after the factors are in place.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    body.setSleepingThresholds(kSleepSpeed, AngularSleepThreshold(body));
}

void RigidBody::mass(float value) {
    // Setting the same mass again would otherwise cost a removal and a rebuild.
    if (mass_ == value) return;
    mass_ = value;
    StructureChanged();
}

void RigidBody::drag(float value) {
    drag_ = value;
    ApplyMotionSettings();
    WakeUp();
}

void RigidBody::angularDrag(float value) {
    angularDrag_ = value;
    ApplyMotionSettings();
    WakeUp();
}

void RigidBody::useGravity(bool value) {
    useGravity_ = value;
    ApplyMotionSettings();
    WakeUp();
}

void RigidBody::isKinematic(bool value) {
    if (isKinematic_ == value) return;
    // Set before ApplyMotionSettings, which reads it to decide whether the body gets gravity.
    isKinematic_ = value;
    // Neither a kinematic body nor one just released carries the other mode's motion with it.
    slot_->body->setLinearVelocity(btVector3(0, 0, 0));
    slot_->body->setAngularVelocity(btVector3(0, 0, 0));
    ApplyMotionSettings();
    StructureChanged();
}

void RigidBody::constraints(RigidbodyConstraints value) {
    constraints_ = value;
    ApplyMotionSettings();
    WakeUp();
}

Vector3 RigidBody::velocity() const {
    return ToVector3(slot_->body->getLinearVelocity());
}

void RigidBody::velocity(const Vector3& value) {
    btRigidBody& body = *slot_->body;
    // Bullet stores whatever velocity it is given, so frozen axes are masked out here.
    body.setLinearVelocity(ToBullet(value) * body.getLinearFactor());
    WakeUp();
}

Vector3 RigidBody::angularVelocity() const {
    return ToVector3(slot_->body->getAngularVelocity());
}

void RigidBody::angularVelocity(const Vector3& value) {
    btRigidBody& body = *slot_->body;
    body.setAngularVelocity(ToBullet(value) * body.getAngularFactor());
    WakeUp();
}

Vector3 RigidBody::position() const {
    if (!slot_->inWorld) return transform().position();
    // Bullet's pose is that of the centre of mass. If the centre lies 0.2 above the object's
    // origin, an upright body at height 1.2 gives 1.0. A transform edited since the last flush
    // does not show here yet.
    return ToVector3((slot_->body->getWorldTransform() * slot_->inverseCenterOfMass).getOrigin());
}

Quaternion RigidBody::rotation() const {
    if (!slot_->inWorld) return transform().rotation();
    return ToQuaternion((slot_->body->getWorldTransform() * slot_->inverseCenterOfMass).getRotation());
}

void RigidBody::MovePosition(const Vector3& position) {
    slot_->movePosition = position;
    // If code places the transform after this request, the pose version no longer matches and the
    // world drops the request instead of undoing the newer placement. Position and rotation share
    // this one stamp.
    slot_->moveRequestedAt = transform().poseVersion();
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    slot_->moveRotation = glm::normalize(rotation);
    slot_->moveRequestedAt = transform().poseVersion();
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& body = *slot_->body;
    const btVector3 value = ToBullet(force);
    // Force and Acceleration add up in Bullet until the next step; the other two change the
    // velocity at once. An impulse of 6 on a mass of 2 adds 3 to the speed.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it, so heavy and light bodies
            // gain the same speed.
            body.applyCentralForce(value * EffectiveMass());
            break;
        case ForceMode::Impulse:
            // The component's mass: a change made just now is not in Bullet until the next step.
            body.setLinearVelocity(body.getLinearVelocity() +
                                   value * body.getLinearFactor() / EffectiveMass());
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
            break;
    }
    WakeUp();
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& body = *slot_->body;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // Added directly as one fixed step's worth of turning speed, which avoids needing the
            // inertia: 10 rad/s² over a 0.02 s step adds 0.2 rad/s.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    value * body.getAngularFactor() * Time::fixedDeltaTime());
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            break;
    }
    WakeUp();
}

bool RigidBody::IsSleeping() const {
    // A body that is slow but still waiting for the rest of its group to settle counts as awake.
    return slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
    if (isKinematic_) return;
    btRigidBody& body = *slot_->body;
    // Velocities are cleared so that the body does not resume its old motion when something wakes
    // it.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    // The forced form ignores Bullet's own static and kinematic flags, so the component's field
    // alone decides, even while a rebuild is pending.
    if (!isKinematic_) slot_->body->activate(true);
}

void RigidBody::OnEnable() {
    scene().GetSystem<PhysicsWorld>().Add(*this);
}

void RigidBody::OnDisable() {
    // Remove clears the slot's world pointer, so the destructor does not remove the body a second
    // time.
    if (slot_->world) slot_->world->Remove(*this);
}

void RigidBody::Reflect(TypeBuilder<RigidBody>& type) {
    // These bind the fields, not the setters, so a value written this way neither updates Bullet
    // nor marks the slot dirty. Adding the body to a world marks it dirty in any case.
    type.Field("mass", &RigidBody::mass_)
        .Field("drag", &RigidBody::drag_)
        .Field("angularDrag", &RigidBody::angularDrag_)
        .Field("useGravity", &RigidBody::useGravity_)
        .Field("isKinematic", &RigidBody::isKinematic_)
        .Field("constraints", &RigidBody::constraints_)
        .Method("WakeUp", &RigidBody::WakeUp)
        .Method("Sleep", &RigidBody::Sleep);
}

}  // namespace crusher
