/*
 * Squeezes one object in its crusher and then removes it. Crush() settles the orientation, and
 * each of its branches leads to StartDeform(), either at once or when the stand-up turn completes.
 * StartDeform() takes the object out of physics, hands its mesh to the crusher's taper and starts
 * the descent, whose end calls Destroy(). The crash point, taper, shards and smoke are read from
 * currentCrusher, so that must be set before Crush() runs.
 */
#include "field/DeformCrusableObject.h"

#include "core/Random.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "deform/AttractorDeformer.h"
#include "deform/MeshDeformation.h"
#include "deform/TaperDeformer.h"
#include "economy/GameManager.h"
#include "field/Crusher.h"
#include "physics/Collider.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "render/ParticleEffect.h"
#include "tween/Tween.h"

namespace crusher {

// Snaps x and y to 180 only when they lie strictly between 90 and 180, and to 0 otherwise; z
// depends on the two heights alone. Angles (120, 30, 45) with heights 1 and 2 give (180, 0, 180),
// and equal heights also give z = 180.
Vector3 DeformCrusableObject::LayDownAngles(const Vector3& euler, float boundA, float boundB) {
    const float x = (euler.x > 90.0f && euler.x < 180.0f) ? 180.0f : 0.0f;
    const float y = (euler.y > 90.0f && euler.y < 180.0f) ? 180.0f : 0.0f;
    const float z = boundA > boundB ? 0.0f : 180.0f;
    return {x, y, z};
}

// With preferedStandUpX at -1, angles (20, 200, 0) become (20, 270, 270): x is kept, and y goes to
// 270 because 200 is not below 180.
Vector3 DeformCrusableObject::StandUpAngles(const Vector3& euler) const {
    const float x = preferedStandUpX >= 0.0f ? preferedStandUpX : euler.x;
    const float y = euler.y < 180.0f ? 90.0f : 270.0f;
    return {x, y, 270.0f};
}

void DeformCrusableObject::Crush() {
    Tween::MoveX(transform(), currentCrusher->crashPoint->position().x, 0.5f);
    // A zero chance means no turn at all, neither up nor down: the object is squeezed in the
    // orientation it arrived in.
    if (shouldStandUp == 0.0f) {
        StartDeform();
        return;
    }
    // With a chance of 0.3, a draw of 0.25 stands the object up and a draw of 0.6 lays it down.
    if (Random::value() < shouldStandUp) {
        Tween::Rotate(transform(), StandUpAngles(transform().eulerAngles()), 0.5f)
            .OnComplete([self = Ref<DeformCrusableObject>(this)] { self->StartDeform(); });
        return;
    }
    // Unlike the stand-up, the lay-down does not delay the squeeze: its 1 s turn runs during the
    // first part of the 3 s descent.
    StartDeform();
    if (meshBounds.size() < 3) {
        throw MissingReference("MissingReference: the crushable '" + sceneObject().name() +
                               "' needs three meshBounds to be laid down");
    }
    const float a = meshBounds.at(1)->transform().position().y;
    const float b = meshBounds.at(2)->transform().position().y;
    Tween::Rotate(transform(), LayDownAngles(transform().eulerAngles(), a, b), 1.0f);
}

void DeformCrusableObject::StartDeform() {
    Mash();
    TogglePrimitiveColliders(false);
    if (auto* meshCollider = GetComponent<MeshCollider>()) meshCollider->enabled(false);
    // From here the tweens alone should move the object, so gravity and simulated motion are both
    // switched off.
    if (auto* body = GetComponent<RigidBody>()) {
        body->useGravity(false);
        body->isKinematic(true);
    }
    ParticleEffect& shards = *currentCrusher->shrad;
    shards.startColor(crushColor);
    // The effect belongs to the crusher, so it may still be playing for an earlier object;
    // stopping it first makes it start afresh in the new colour.
    shards.Stop();
    shards.Play();
    MeshDeformation* deformation = GetComponent<MeshDeformation>();
    if (!deformation) {
        throw MissingReference("MissingReference: the crushable '" + sceneObject().name() +
                               "' has no MeshDeformation");
    }
    deformation->AddDeformer(*currentCrusher->taper, true);
    const Vector3 crash = currentCrusher->crashPoint->position();
    Tween::MoveZ(transform(), crash.z, 3.0f);
    // Both moves last 3 s, but only this one carries the completion, so Destroy() is called once.
    Tween::MoveY(transform(), crash.y, 3.0f).OnComplete([self = Ref<DeformCrusableObject>(this)] {
        self->Destroy();
    });
    GameManager::Instance->EarnMoney(reward, Ref<Transform>(transform()), 0.5f);
}

// The purée takes precedence: with both flags set, the routine returns before it reaches the
// smoke.
AsyncRoutine DeformCrusableObject::Mash() {
    if (hasPure) {
        // Only the local height of purePosition counts, added along world up: 0.5 on an object at
        // (2, 1, 0) places the purée at (2, 1.5, 0).
        const Vector3 at =
            transform().position() + Vector3(0.0f, 1.0f, 0.0f) * purePosition->transform().localPosition().y;
        SceneObject& puree = scene().Instantiate(*GameManager::Instance->pureAlembic, at, IdentityRotation());
        puree.transform().SetParent(&transform(), true);
        co_return;
    }
    if (hasSmoke) {
        // Taken before the wait: the object may be gone by then, its crusher's smoke still plays.
        const Ref<ParticleEffect> smoke = currentCrusher->smokeFX;
        co_await WaitForSeconds{0.6f};
        smoke->Play();
    }
}

void DeformCrusableObject::TogglePrimitiveColliders(bool isActive) {
    for (const Ref<Collider>& collider : primitiveColliderList) collider->enabled(isActive);
}

// The object leaves the crusher's list and its tweens are killed before the scene destroys it, so
// neither goes on working with an object that is gone.
void DeformCrusableObject::Destroy() {
    currentCrusher->RemoveObjectsList(*this);
    Tween::Kill(sceneObject());
    scene().Destroy(sceneObject());
}

void DeformCrusableObject::SubCrash() {
    for (const Ref<AttractorDeformer>& attractor : list) attractor->enabled(true);
    MeshCollider* meshCollider = GetComponent<MeshCollider>();
    if (!meshCollider)
        throw MissingReference("MissingReference: '" + sceneObject().name() + "' has no MeshCollider");
    meshCollider->enabled(false);
    if (auto* body = GetComponent<RigidBody>()) body->isKinematic(true);
    // Raises the force from 0 to 0.1 over 0.5 s. The callback holds its own copy of the list, so
    // it does not reach back into this object.
    Tween::Float(0.0f, 0.1f, 0.5f, [attractors = list](float t) {
        for (const Ref<AttractorDeformer>& attractor : attractors) attractor->force = t;
    });
}

void DeformCrusableObject::Reflect(TypeBuilder<DeformCrusableObject>& type) {
    type.Field("list", &DeformCrusableObject::list)
        .Field("vaccumRadius", &DeformCrusableObject::vaccumRadius)
        .Field("primitiveColliderList", &DeformCrusableObject::primitiveColliderList)
        .Field("meshBounds", &DeformCrusableObject::meshBounds)
        .Field("shouldStandUp", &DeformCrusableObject::shouldStandUp)
        .Field("fractureDestroy", &DeformCrusableObject::fractureDestroy)
        .Field("isHull", &DeformCrusableObject::isHull)
        .Field("mashFX", &DeformCrusableObject::mashFX)
        .Field("hasPure", &DeformCrusableObject::hasPure)
        .Field("hasSmoke", &DeformCrusableObject::hasSmoke)
        .Field("purePosition", &DeformCrusableObject::purePosition)
        .Field("attractorDistance", &DeformCrusableObject::attractorDistance)
        .Field("attractorForce", &DeformCrusableObject::attractorForce)
        .Field("preferedStandUpX", &DeformCrusableObject::preferedStandUpX)
        .Field("fractureList", &DeformCrusableObject::fractureList)
        .Method("SubCrash", &DeformCrusableObject::SubCrash);
}

}  // namespace crusher
