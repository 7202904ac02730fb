/*
 * Activation shows the item and picks a random world position; deactivation hides it, stops its
 * body and resets its local position. That reset is relative to the current parent, so the caller
 * must reparent the item before OnDeActivated.
 */
#include "services/ItemPool.h"

#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "physics/RigidBody.h"

namespace crusher {

void ItemPool::Start() {
    defaultPos = Vector3(0.0f);
    rb = Ref<RigidBody>(GetComponent<RigidBody>());
}

void ItemPool::OnActivated() {
    sceneObject().SetActive(true);
    const float x = Random::Range(-5.0f, 5.0f);
    const float y = Random::Range(-2.0f, 2.0f);
    const float z = Random::Range(-5.0f, 5.0f);
    transform().position(Vector3(x, y, z));
}

void ItemPool::OnDeActivated() {
    sceneObject().SetActive(false);
    if (rb) rb->velocity(Vector3(0.0f));
    SetDefaults();
}

void ItemPool::SetDefaults() {
    transform().localPosition(defaultPos);
}

void ItemPool::SetPosition(const Vector3& edgePoint) {
    transform().position(edgePoint);
    // The point's own vector from the world origin serves as the forward direction.
    transform().rotation(LookRotation(edgePoint, Vector3(0.0f, 1.0f, 0.0f)));
}

void ItemPool::Reflect(TypeBuilder<ItemPool>& type) {
    type.Field("rb", &ItemPool::rb);
}

}  // namespace crusher
