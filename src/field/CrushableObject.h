#pragma once
// The record every crushable object carries (reward, suitable crusher levels, crush colour, flight and
// crushing flags, the crusher it is aimed at), with the steps common to every kind: starting the crush
// when it reaches its crusher, and redirecting a flight when the crushers have moved. Every crushable
// scene object is tagged "Crushable Object".

#include <vector>

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/TypeRegistry.h"
#include "field/CrusherLevel.h"

namespace crusher {

class Crusher;
class RigidBody;

inline constexpr const char* kCrushableTag = "Crushable Object";

class CrushableObject : public Behaviour {
  public:
    Ref<Crusher> currentCrusher;
    bool isCrushing = false;
    int reward = 0;
    bool isLaunching = false;
    Color crushColor;
    std::vector<CrusherLevel> suitableCrushers;

    // Before the first frame: nothing, for every kind.
    void Start() override {}
    // Squeezes, mashes or breaks the object; the kinds override it.
    virtual void Crush() {}

    // Registers the object with `crusher` and schedules Crush 0.5 to 1.5 s later.
    void StartCrush(Crusher& crusher);
    // Restarts the flight towards where its crusher's land point is now: half a launch long, no hop.
    // A flight whose crusher was merged away goes to the free crusher of its levels instead.
    void RedirectObjectLaunch();
    Color GetCrushColor() const { return crushColor; }

    // The record of a scene object tagged as crushable; throws MissingReference when it has none.
    static CrushableObject& Of(const SceneObject& object);
    // The object's rigid body, which every crushable has; throws MissingReference when it is missing.
    RigidBody& Body() const;
    // The end of a flight (a launch or a redirect): the body stops and drops, and the object is no
    // longer in flight.
    void EndFlight();

    static void Reflect(TypeBuilder<CrushableObject>& type);
};

}  // namespace crusher
