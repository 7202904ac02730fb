#include "field/GearTooth.h"

#include "core/SceneObject.h"
#include "field/DeformCrusableObject.h"
#include "physics/Collider.h"

namespace crusher {

void GearTooth::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kFractureTag)) return;
    // The piece's deforming object sits two levels up.
    Transform* parent = other.transform().parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) {
        throw MissingReference("MissingReference: the \"Fracture\" collider '" + other.sceneObject().name() +
                               "' has no parent's parent");
    }
    auto* deforming = grandparent->sceneObject().GetComponent<DeformCrusableObject>();
    if (!deforming || !deforming->isCrushing) return;
    // Set, not multiplied: a piece touched again stays at 0.9.
    other.transform().localScale(Vector3(0.9f));
}

}  // namespace crusher
