#include "field/CrushDetector.h"

#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "physics/Collider.h"

namespace crusher {

void CrushDetector::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kCrushableTag)) return;
    CrushableObject* object = &CrushableObject::Of(other.sceneObject());
    if (object->isCrushing) return;
    // An object that falls into another crusher than the one it was aimed at is never crushed there.
    if (object->currentCrusher.get() == crusher.get() && crusher) object->StartCrush(*crusher);
}

void CrushDetector::Reflect(TypeBuilder<CrushDetector>& type) {
    type.Field("crusher", &CrushDetector::crusher);
}

}  // namespace crusher
