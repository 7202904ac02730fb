/*
 * Runs one crusher: its rollers, the list of objects being crushed in it, and its part in a merge.
 * StartCrush adds objects to the list, and the list's length is the load CrusherManager compares
 * when it picks a crusher. Merge destroys the contents of both machines, slides this one onto the
 * other and passes the pair to CrusherManager::OnMerge, which puts a new crusher in their place.
 */
#include "field/Crusher.h"

#include <algorithm>

#include "core/Scene.h"
#include "deform/TaperDeformer.h"
#include "field/CrushableObject.h"
#include "field/CrusherManager.h"
#include "field/FieldStatistics.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace crusher {

void Crusher::FixedUpdate() {
    // Set, not added: the rollers turn at a constant rate, in opposite senses about the world z axis.
    const float rate = speed * Time::fixedDeltaTime();
    // The step length is part of the rate, so speed is not the angular velocity itself: 300 with a
    // step of 0.02 s gives 6.
    rotaterLeft->angularVelocity(Vector3(0.0f, 0.0f, -1.0f) * rate);
    rotaterRight->angularVelocity(Vector3(0.0f, 0.0f, 1.0f) * rate);
}

void Crusher::AddObjectsList(CrushableObject& crushableObject) {
    currentObjects.emplace_back(crushableObject);
    // An object without a renderer is still registered and counts towards the load; only the mask
    // height is skipped.
    if (auto* renderer = crushableObject.GetComponent<MeshRenderer>()) {
        for (const MaterialRef& material : renderer->materials()) {
            if (material) material->SetFloat("_Y", maskY);
        }
    }
}

void Crusher::RemoveObjectsList(const CrushableObject& crushableObject) {
    auto it =
        std::find_if(currentObjects.begin(), currentObjects.end(),
                     [&](const Ref<CrushableObject>& entry) { return entry.get() == &crushableObject; });
    // The search returns end() for an object that is not listed, and erase must not be given
    // end().
    if (it != currentObjects.end()) currentObjects.erase(it);
}

namespace {
// Objects inside a merging crusher are destroyed where they are; their crushing does not go on.
void DestroyContents(const std::vector<Ref<CrushableObject>>& objects) {
    for (const Ref<CrushableObject>& object : objects) {
        if (!object) continue;
        // Pieces of broken objects have a parent and stay out of this count, which covers whole
        // spawned objects only.
        if (!object->transform().parent()) ++FieldStatistics::Of(object->scene()).destroyedInMerges;
        // Ended before the object is destroyed, so that no tween goes on moving a transform that
        // is gone.
        Tween::Kill(object->transform());
        Destroy(object->sceneObject());
    }
}
}  // namespace

// Expects another crusher of the same level, below XL, as FindMergePair supplies. The price and
// the merged roster are already saved when this runs.
void Crusher::Merge(Crusher& targetCrusher) {
    DestroyContents(currentObjects);
    DestroyContents(targetCrusher.currentObjects);
    // The lists keep their destroyed entries: both crushers are about to be switched off for good.
    Tween::Move(transform(), targetCrusher.transform().position(), 0.5f)
        .SetEase(Ease::InExpo)
        .OnComplete([self = Ref<Crusher>(this), target = Ref<Crusher>(targetCrusher)] {
            // Both go off before OnMerge, which switches them on again through RestorePair if the
            // new crusher cannot be made.
            target->sceneObject().SetActive(false);
            self->sceneObject().SetActive(false);
            // Small (0) gives Middle (1) and Middle gives XL (2). XL would give 3, which is no
            // level, hence the limit on what may merge.
            const auto next = static_cast<CrusherLevel>(static_cast<int>(self->crusherLevel) + 1);
            CrusherManager::Instance->OnMerge(next, *self, *target);
        });
}

// currentObjects is not registered: it starts empty and fills only as objects arrive.
void Crusher::Reflect(TypeBuilder<Crusher>& type) {
    type.Field("speed", &Crusher::speed)
        .Field("rotaterLeft", &Crusher::rotaterLeft)
        .Field("rotaterRight", &Crusher::rotaterRight)
        .Field("nextHorizontalCrusherPivot", &Crusher::nextHorizontalCrusherPivot)
        .Field("nextVerticalCrusherPivot", &Crusher::nextVerticalCrusherPivot)
        .Field("levelUpFX", &Crusher::levelUpFX)
        .Field("smokeFX", &Crusher::smokeFX)
        .Field("taper", &Crusher::taper)
        .Field("crusherLevel", &Crusher::crusherLevel)
        .Field("landPoint", &Crusher::landPoint)
        .Field("crashPoint", &Crusher::crashPoint)
        .Field("shrad", &Crusher::shrad)
        .Field("maskY", &Crusher::maskY);
}

}  // namespace crusher
