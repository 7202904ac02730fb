#pragma once
// The source of every crushable object: spawns one at its spawn point, waits the upgradable spawn delay,
// spawns the next, for as long as the scene lives. Bodies lying in its trigger volume are carried along
// the world's negative x axis towards the launch pad. The belt moves itself to the point of the highest
// crusher level in the roster and keeps its visible segments evenly spaced along their path.

#include <map>
#include <vector>

#include "core/Behaviour.h"
#include "core/TemplateRef.h"
#include "core/TypeRegistry.h"
#include "economy/UpgradableFloat.h"
#include "field/CrusherLevel.h"

namespace crusher {

class LaunchPad;
class PathFollower;

class ConveyorBelt : public Behaviour {
  public:
    inline static Ref<ConveyorBelt> Instance;

    float beltSpeed = 1.0f;
    Ref<SceneObject> spawnPoint;
    std::map<CrusherLevel, std::vector<TemplateRef>> objectList;
    UpgradableFloat spawnDelay;
    std::vector<Ref<PathFollower>> belts;
    float beltDistance = 1.0f;
    Ref<LaunchPad> launchPad;
    std::map<CrusherLevel, Ref<SceneObject>> conveyorBeltPoint;

    void Awake() override;
    void Start() override;
    void OnTriggerStay(Collider& other) override;

    // The endless spawn routine.
    TimedRoutine SpawnObject();
    // Moves the belt to the point of `crusherLevel` in 0.5 s.
    void UpdateConveyorBeltPosition(CrusherLevel crusherLevel);

    static void Reflect(TypeBuilder<ConveyorBelt>& type);
};

}  // namespace crusher
