#pragma once
// Base of every collider. A collider on an object with a rigid body, or below one, is part of that
// body's shape (the colliders of an object and its children form one compound body); any other
// collider is static. A trigger collider does not push anything: it reports bodies that enter, stay in
// and leave it to the behaviours of both objects.

#include <memory>

#include "core/Component.h"
#include "core/MathTypes.h"
#include "core/TypeRegistry.h"

namespace crusher {

class RigidBody;
struct ColliderShape;
struct ColliderSlot;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    // Surface material: friction 0 (ice) to 1, bounciness 0 (none) to 1. Two touching colliders act
    // with the geometric mean of their values; a compound body uses its first collider's values.
    float friction() const { return friction_; }
    void friction(float value);
    float bounciness() const { return bounciness_; }
    void bounciness(float value);

    // The rigid body this collider moves with (on its object or the nearest above it), or nullptr.
    RigidBody* attachedRigidbody() const;
    // World-space box around the collider as physics last saw it; empty while it has no shape.
    Bounds bounds() const;

    void OnEnable() final;
    void OnDisable() final;

    static void Reflect(TypeBuilder<Collider>& type);

  protected:
    Collider();
    // A size, centre or mesh changed: the shape is rebuilt before the next physics use.
    void ShapeChanged();
    // The shape at the object's world scale `scale`. `convex` asks for a convex shape where the collider
    // would otherwise be concave (a mesh that moves with a body or is a trigger).
    virtual ColliderShape BuildShape(const Vector3& scale, bool convex) const = 0;

  private:
    friend class PhysicsWorld;
    friend class BodyBuilder;
    friend class TriggerEvents;
    friend class Physics;

    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    std::unique_ptr<ColliderSlot> slot_;
};

}  // namespace crusher
