/*
 * Asks the object of the entering or leaving collider for an ITranparentOnClose and calls
 * SetTransparent or ResetDefaults on it, keeping no record of what is inside.
 */
#include "presentation/TransperentTrigger.h"

#include "core/SceneObject.h"
#include "physics/Collider.h"
#include "presentation/ITranparentOnClose.h"

namespace crusher {

void TransperentTrigger::OnTriggerEnter(Collider& other) {
    if (auto* fading = other.sceneObject().GetComponent<ITranparentOnClose>()) fading->SetTransparent();
}

void TransperentTrigger::OnTriggerExit(Collider& other) {
    if (auto* fading = other.sceneObject().GetComponent<ITranparentOnClose>()) fading->ResetDefaults();
}

}  // namespace crusher
