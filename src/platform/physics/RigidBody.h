#pragma once
// A rigid body: its object (with the colliders on it and below it) moves under gravity, forces and
// contacts, and physics writes the pose back to the transform after every step. A kinematic body moves
// only where code puts it, and pushes dynamic bodies on its way when moved with MovePosition.
// Every change made through this interface wakes a sleeping body.

#include <memory>

#include "core/Component.h"
#include "core/MathTypes.h"
#include "core/TypeRegistry.h"
#include "physics/RigidbodyConstraints.h"

namespace crusher {

struct BodySlot;

enum class ForceMode {
    Force,           // mass × distance / time², applied over the next step
    Acceleration,    // distance / time², over the next step, whatever the mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

class RigidBody final : public Component {
  public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void mass(float value);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints value);

    // World-space velocity of the centre of mass, and angular velocity in radians per second.
    Vector3 velocity() const;
    void velocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);

    // The object's pose as physics holds it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body within the next physics step: a kinematic body travels there, pushing what it
    // meets; a dynamic body is placed there, pushing neighbours out of the way, and keeps its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RigidBody>& type);

  private:
    friend class PhysicsWorld;
    friend class BodyBuilder;
    friend class Collider;

    float EffectiveMass() const;
    // Applies gravity, damping, freezes and sleeping thresholds to the Bullet body.
    void ApplyMotionSettings();
    void StructureChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::unique_ptr<BodySlot> slot_;
};

}  // namespace crusher
