/*
 * Throws arriving crushables to a crusher. OnTriggerEnter() asks the manager for a target, records
 * it on the object and starts a jump that ends in EndFlight(). The object's isLaunching flag keeps
 * it from being thrown twice, and the manager's isMerging holds throws back.
 */
#include "field/LaunchPad.h"

#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/FieldStatistics.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "tween/Tween.h"

namespace crusher {

float LaunchPad::HopHeight(CrusherLevel highest) {
    switch (highest) {
        case CrusherLevel::Small:
            return 0.2f;
        case CrusherLevel::Middle:
            return 0.4f;
        case CrusherLevel::XL:
            return 0.6f;
    }
    return 0.0f;
}

void LaunchPad::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kCrushableTag)) return;
    CrushableObject* object = &CrushableObject::Of(other.sceneObject());
    if (object->isLaunching) return;
    RigidBody* body = &object->Body();
    CrusherManager& manager = *CrusherManager::Instance;
    if (manager.isMerging) {
        // Kinematic bodies are not carried, so it waits here until the merge re-triggers the pad.
        body->isKinematic(true);
        return;
    }
    Crusher* target = manager.GetFreeCrusher(object->suitableCrushers);
    // Releases an object that an earlier entry froze during a merge.
    body->isKinematic(false);
    object->isLaunching = true;
    object->currentCrusher = Ref<Crusher>(target);
    const Vector3 end = target->landPoint->position();
    // The roster's first crusher has the highest level, so the hop follows that and not the
    // target: with a Middle and a Small, a throw to the Small still rises 0.4.
    const float hop = HopHeight(manager.crushers.at(0)->GetCrusherLevel());
    ++FieldStatistics::Of(scene()).launched;
    Tween::Jump(object->transform(), end, hop, 1, launchSpeed)
        .OnComplete([self = Ref<CrushableObject>(object)] { self->EndFlight(); });
}

// Switching the collider off and on makes objects already resting on the pad enter it again.
void LaunchPad::RetriggerPad() {
    collider->enabled(false);
    collider->enabled(true);
}

void LaunchPad::Reflect(TypeBuilder<LaunchPad>& type) {
    type.Field("launchSpeed", &LaunchPad::launchSpeed).Field("collider", &LaunchPad::collider);
}

}  // namespace crusher
