/*
 * Takes an object from its arrival in a crusher to its delayed crush, and gives an object in
 * flight a new end when the crushers change. StartCrush enters the object in the crusher's list,
 * which also raises the load that GetFreeCrusher compares. A redirected flight finishes in
 * EndFlight, which clears the flag that RedirectFlights looks at.
 */
#include "field/CrushableObject.h"

#include "core/Random.h"
#include "core/Scene.h"
#include "field/ConveyorBelt.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/FieldStatistics.h"
#include "field/LaunchPad.h"
#include "physics/RigidBody.h"
#include "tween/Tween.h"

namespace crusher {

void CrushableObject::StartCrush(Crusher& crusher) {
    currentCrusher = Ref<Crusher>(crusher);
    // CrushDetector skips objects with this flag, so entering the trigger again neither registers
    // the object twice nor schedules a second crush.
    isCrushing = true;
    // Spawned objects have no parent; the pieces of broken ones do.
    FieldStatistics& statistics = FieldStatistics::Of(scene());
    ++(transform().parent() ? statistics.piecesCrushed : statistics.crushed);
    crusher.AddObjectsList(*this);
    // The name is the one registered in Reflect, whose lambda makes a virtual call and so runs the
    // override of the object's kind.
    Invoke("Crush", Random::Range(0.5f, 1.5f));
}

void CrushableObject::RedirectObjectLaunch() {
    Tween::Kill(sceneObject());
    // A crusher merged away is switched off for good and would never crush what lands there: aim at
    // a live crusher instead (the free one among the suitable levels, which includes the merge's result).
    if (!currentCrusher || !currentCrusher->sceneObject().activeInHierarchy())
        currentCrusher = Ref<Crusher>(*CrusherManager::Instance->GetFreeCrusher(suitableCrushers));
    const Vector3 end = currentCrusher->landPoint->position();
    // launchSpeed serves as a duration here: a value of 1.2 gives a flight of 0.6 s.
    Tween::Jump(transform(), end, 0.0f, 1, ConveyorBelt::Instance->launchPad->launchSpeed * 0.5f)
        .OnComplete([self = Ref<CrushableObject>(this)] { self->EndFlight(); });
}

// Throwing here lets callers that pick objects by tag use the result without a null test.
CrushableObject& CrushableObject::Of(const SceneObject& object) {
    auto* crushable = object.GetComponent<CrushableObject>();
    if (!crushable) {
        throw MissingReference("MissingReference: '" + object.name() +
                               "' is tagged as crushable but has no CrushableObject");
    }
    return *crushable;
}

RigidBody& CrushableObject::Body() const {
    auto* body = GetComponent<RigidBody>();
    if (!body)
        throw MissingReference("MissingReference: the crushable '" + sceneObject().name() +
                               "' has no RigidBody");
    return *body;
}

void CrushableObject::EndFlight() {
    // Clears the speed the body still has, so that it does not drift on from the point where the
    // flight ended.
    Body().velocity(Vector3(0.0f));
    isLaunching = false;
}

void CrushableObject::Reflect(TypeBuilder<CrushableObject>& type) {
    type.Field("currentCrusher", &CrushableObject::currentCrusher)
        .Field("isCrushing", &CrushableObject::isCrushing)
        .Field("reward", &CrushableObject::reward)
        .Field("isLaunching", &CrushableObject::isLaunching)
        .Field("crushColor", &CrushableObject::crushColor)
        .Field("suitableCrushers", &CrushableObject::suitableCrushers)
        .Method("Crush", [](CrushableObject& object) { object.Crush(); });
}

}  // namespace crusher
