/*
 * Feeds the field with objects and carries them along. Awake restores the paid level of the spawn
 * delay before Start launches the spawn routine, which reads that delay after each spawn. Both
 * Start and the routine take the roster from CrusherManager and throw when it is empty, so the
 * roster must be filled first. The trigger callback works apart from the routine and moves
 * whichever tagged, non-kinematic bodies lie on the belt.
 */
#include "field/ConveyorBelt.h"

#include "core/Scene.h"
#include "core/Template.h"
#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/FieldLookup.h"
#include "field/FieldStatistics.h"
#include "field/LaunchPad.h"
#include "paths/PathFollower.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "tween/Tween.h"
#include "util/MathsAndPhysics.h"

namespace crusher {

void ConveyorBelt::Awake() {
    Instance = Ref<ConveyorBelt>(this);
    // The spawn rate the player paid for in earlier runs.
    spawnDelay.RestoreLevel<UpgradableFloatData>();
}

void ConveyorBelt::Start() {
    // With a beltDistance of 1.5 the segments begin at 0, 1.5 and 3 along their path.
    for (std::size_t i = 0; i < belts.size(); ++i) {
        const float distance = beltDistance * static_cast<float>(i);
        belts[i]->distanceTravelled = distance;
        belts[i]->startDistance = distance;
    }
    StartRoutine(SpawnObject());
    const std::vector<Ref<Crusher>>& roster = CrusherManager::Instance->crushers;
    if (roster.empty())
        throw MissingReference("MissingReference: the roster holds no crusher to move the belt to");
    // OrganizeCrusher sorts the roster highest level first, so the front crusher gives the highest
    // level.
    UpdateConveyorBeltPosition(roster.front()->GetCrusherLevel());
}

TimedRoutine ConveyorBelt::SpawnObject() {
    while (true) {
        // Uniform over the levels in the roster first, then over that level's templates.
        const std::vector<CrusherLevel> levels = CrusherManager::Instance->GetSpawnableCrushlerLevels();
        if (levels.empty())
            throw MissingReference("MissingReference: the roster holds no crusher to spawn objects for");
        // Each level is listed once, however many crushers have it: three Small and one XL give
        // both levels an even chance. The list is built anew on each pass, so a purchase or merge
        // counts from the next spawn.
        const CrusherLevel level = MathsAndPhysics::GetRandomElementFromList(levels);
        const std::vector<TemplateRef>& templates = LookUp(objectList, level, "ConveyorBelt.objectList");
        if (templates.empty()) {
            throw MissingEntry("ConveyorBelt.objectList has no template for the crusher level " +
                               EnumName(level));
        }
        const TemplateRef& chosen = MathsAndPhysics::GetRandomElementFromList(templates);
        // Tested on the template itself, so a wrong entry throws before anything is placed in the
        // scene.
        if (!chosen || !chosen->RootHas<CrushableObject>()) {
            throw MissingReference(
                "MissingReference: a template of ConveyorBelt.objectList has no CrushableObject");
        }
        scene().Instantiate(*chosen, spawnPoint->transform().position(), IdentityRotation());
        ++FieldStatistics::Of(scene()).spawned;
        // Read after the spawn: an upgrade during the wait applies from the next one.
        co_await WaitForSeconds{spawnDelay.GetValue()};
    }
}

void ConveyorBelt::OnTriggerStay(Collider& other) {
    if (!other.CompareTag(kCrushableTag)) return;
    RigidBody* body = other.attachedRigidbody();
    if (!body)
        throw MissingReference("MissingReference: '" + other.sceneObject().name() + "' has no RigidBody");
    if (body->isKinematic()) return;
    // Scaling by the physics step makes beltSpeed a speed in units per second: 2 with a step of
    // 0.02 s moves the body 0.04 per call.
    body->MovePosition(other.transform().position() +
                       Vector3(-1.0f, 0.0f, 0.0f) * Time::fixedDeltaTime() * beltSpeed);
}

// CrusherManager also calls this whenever it lays out a roster that is not empty, so the belt
// follows the front crusher's level after purchases and merges.
void ConveyorBelt::UpdateConveyorBeltPosition(CrusherLevel crusherLevel) {
    const Ref<SceneObject>& point = LookUp(conveyorBeltPoint, crusherLevel, "ConveyorBelt.conveyorBeltPoint");
    Tween::Move(transform(), point->transform().position(), 0.5f);
}

void ConveyorBelt::Reflect(TypeBuilder<ConveyorBelt>& type) {
    type.Field("beltSpeed", &ConveyorBelt::beltSpeed)
        .Field("spawnPoint", &ConveyorBelt::spawnPoint)
        .Field("objectList", &ConveyorBelt::objectList)
        .Field("spawnDelay", &ConveyorBelt::spawnDelay)
        .Field("belts", &ConveyorBelt::belts)
        .Field("beltDistance", &ConveyorBelt::beltDistance)
        .Field("launchPad", &ConveyorBelt::launchPad)
        .Field("conveyorBeltPoint", &ConveyorBelt::conveyorBeltPoint);
}

}  // namespace crusher
