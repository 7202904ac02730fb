/*
 * Registers the physics components under the names that scene files give as their type, each with
 * its base type. Collider is registered before the four shapes that name it as their base, so keep
 * that order when adding one.
 */
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsSettings.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"

namespace crusher {

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<RigidBody, Component>("RigidBody");
    registry.Register<Collider, Component>("Collider");
    registry.Register<BoxCollider, Collider>("BoxCollider");
    registry.Register<SphereCollider, Collider>("SphereCollider");
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider");
    registry.Register<MeshCollider, Collider>("MeshCollider");
    registry.Register<PhysicsSettings, Component>("PhysicsSettings");
}

}  // namespace crusher
