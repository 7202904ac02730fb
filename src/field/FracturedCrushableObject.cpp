/*
 * Turns one crushable into loose pieces. Crush() gives each entry of fractures a mesh collider and
 * a moving body, and passes those that carry a DeformCrusableObject on to the same crusher.
 * Payment, leaving the crusher's list and the delayed destruction are all arranged within that one
 * call.
 */
#include "field/FracturedCrushableObject.h"

#include "core/Scene.h"
#include "economy/GameManager.h"
#include "field/Crusher.h"
#include "field/DeformCrusableObject.h"
#include "physics/Collider.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"

namespace crusher {

void FracturedCrushableObject::Crush() {
    if (auto* collider = GetComponent<Collider>()) collider->enabled(false);
    if (auto* body = GetComponent<RigidBody>()) body->isKinematic(true);
    for (const Ref<SceneObject>& reference : fractures) {
        SceneObject& piece = *reference;
        MeshCollider* meshCollider = piece.GetComponent<MeshCollider>();
        if (!meshCollider) meshCollider = &piece.AddComponent<MeshCollider>();
        // Set before the body is added, so the piece is already convex when it starts to move.
        meshCollider->convex(true);
        RigidBody& body = piece.AddComponent<RigidBody>();
        body.useGravity(true);
        body.isKinematic(false);
        if (auto* deforming = piece.GetComponent<DeformCrusableObject>()) {
            if (deforming->isHull) {
                for (Collider* collider : piece.GetComponentsInChildren<Collider>(false))
                    collider->enabled(true);
            }
            deforming->StartCrush(*currentCrusher);
        }
    }
    GameManager::Instance->EarnMoney(reward, Ref<Transform>(transform()), 0.0f);
    currentCrusher->RemoveObjectsList(*this);
    // The delay outlasts the 3 s descent of a deforming piece, which would otherwise be cut short
    // with its parent.
    scene().Destroy(sceneObject(), 10.0f);
}

void FracturedCrushableObject::Reflect(TypeBuilder<FracturedCrushableObject>& type) {
    type.Field("fractures", &FracturedCrushableObject::fractures)
        .Field("canCrushPiece", &FracturedCrushableObject::canCrushPiece)
        .Field("isHullCollider", &FracturedCrushableObject::isHullCollider);
}

}  // namespace crusher
