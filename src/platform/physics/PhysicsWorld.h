#pragma once
// The physics of one scene, on Bullet. Each physics step, after the behaviours' FixedUpdate and the
// physics-mode tweens, it pushes transforms that code or tweens changed into Bullet, steps Bullet by
// exactly the fixed step, writes the moved bodies back into their transforms, then reports trigger
// enter/stay/exit. Created by the first rigid body or collider that wakes up (Scene::GetSystem).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MathTypes.h"
#include "core/SceneSystem.h"
#include "physics/BodyBuilder.h"
#include "physics/TriggerEvents.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace crusher {

class Collider;
class RigidBody;
class Scene;
class Transform;
struct BodySlot;
struct ColliderSlot;

class PhysicsWorld final : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnPhysicsStep(float stepSeconds) override;
    void OnSceneClosing() override;

    Scene& scene() const { return scene_; }

    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& value);
    // Layers 0–31; by default every layer collides with every other. Applies to contacts and triggers.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const { return (matrix_[layerA & 31] >> (layerB & 31)) & 1u; }
    // Whether ray casts hit trigger colliders when the caller does not say.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void queriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    // Brings Bullet up to date with the scene (colliders and bodies added, changed or moved) without
    // stepping; queries call it first.
    void SyncTransforms();

    btDiscreteDynamicsWorld& bulletWorld();

    // ---- used by the physics components ----
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Changed(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);

  private:
    struct Bullet;

    void Flush(bool stepping);
    void DetectChanges();
    void ResolveStructure();
    void Detach(BodySlot& body);
    void Rebuild(RigidBody& body);
    int DepthOf(const RigidBody& body) const;
    void RemoveObject(Collider& collider);
    void PushPoses(bool stepping);
    void Teleport(RigidBody& body, const Vector3& position, const Quaternion& rotation);
    void ForgetContacts(btCollisionObject& object);
    void PlaceFollowers(RigidBody& body);
    void Pull();
    void PullBody(RigidBody& body);
    void RefilterLayers();
    RigidBody* FindOwner(const Collider& collider) const;
    bool ChainIntact(const ColliderSlot& slot, const Transform& from) const;
    void MarkDirty(RigidBody& body);

    Scene& scene_;
    std::array<std::uint32_t, 32> matrix_;  // bit b of row a: layers a and b collide
    std::unique_ptr<Bullet> bullet_;
    BodyBuilder builder_;
    TriggerEvents triggers_;
    std::vector<RigidBody*> bodies_;    // registered, by serial
    std::vector<Collider*> colliders_;  // registered, by serial
    std::vector<RigidBody*> nested_;    // scratch: bodies below other bodies, pulled after their parents
    std::uint64_t nextSerial_ = 1;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = false;
    bool structureDirty_ = false;
    bool layersDirty_ = false;
    bool closing_ = false;
};

}  // namespace crusher
