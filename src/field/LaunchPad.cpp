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
    CrushableObject* object = other.GetComponent<CrushableObject>();
    if (!object) {
        throw MissingReference("MissingReference: '" + other.sceneObject().name() +
                               "' is tagged as crushable but has no CrushableObject");
    }
    if (object->isLaunching) return;
    RigidBody* body = object->GetComponent<RigidBody>();
    if (!body)
        throw MissingReference("MissingReference: the crushable '" + object->sceneObject().name() +
                               "' has no RigidBody");
    CrusherManager& manager = *CrusherManager::Instance;
    if (manager.isMerging) {
        // Kinematic bodies are not carried, so it waits here until the merge re-triggers the pad.
        body->isKinematic(true);
        return;
    }
    Crusher* target = manager.GetFreeCrusher(object->suitableCrushers);
    body->isKinematic(false);
    object->isLaunching = true;
    object->currentCrusher = Ref<Crusher>(target);
    const Vector3 end = target->landPoint->position();
    const float hop = HopHeight(manager.crushers.at(0)->GetCrusherLevel());
    ++FieldStatistics::Of(scene()).launched;
    Tween::Jump(object->transform(), end, hop, 1, launchSpeed)
        .OnComplete([self = Ref<CrushableObject>(object)] {
            RigidBody* landed = self->GetComponent<RigidBody>();
            if (!landed)
                throw MissingReference("MissingReference: the crushable '" + self->sceneObject().name() +
                                       "' has no RigidBody");
            landed->velocity(Vector3(0.0f));
            self->isLaunching = false;
        });
}

void LaunchPad::RetriggerPad() {
    collider->enabled(false);
    collider->enabled(true);
}

void LaunchPad::Reflect(TypeBuilder<LaunchPad>& type) {
    type.Field("launchSpeed", &LaunchPad::launchSpeed).Field("collider", &LaunchPad::collider);
}

}  // namespace crusher
