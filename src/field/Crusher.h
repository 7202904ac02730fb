#pragma once
// One crusher machine: turns its two rollers every physics step, keeps the objects being crushed in it,
// writes its mask height into the materials of each object that enters, and carries the points, pivots
// and effects the layout, merging, launching and crushing use. Its child 0 is the point the camera frames.

#include <vector>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "field/CrusherLevel.h"

namespace crusher {

class CrushableObject;
class ParticleEffect;
class RigidBody;
class TaperDeformer;

class Crusher : public Behaviour {
  public:
    Ref<Transform> nextHorizontalCrusherPivot;  // places the crusher of the next grid row
    Ref<Transform> nextVerticalCrusherPivot;    // places the crusher of the next grid column
    Ref<ParticleEffect> levelUpFX;
    Ref<ParticleEffect> smokeFX;
    Ref<TaperDeformer> taper;
    Ref<Transform> landPoint;
    Ref<Transform> crashPoint;
    Ref<ParticleEffect> shrad;

    void FixedUpdate() override;

    // Registers an object as being crushed here (twice if added twice) and gives its materials the mask
    // height.
    void AddObjectsList(CrushableObject& crushableObject);
    // Unregisters the first entry of the object; an object not listed is ignored.
    void RemoveObjectsList(const CrushableObject& crushableObject);
    int GetCrushableObjectCount() const { return static_cast<int>(currentObjects.size()); }
    CrusherLevel GetCrusherLevel() const { return crusherLevel; }
    // Slides onto `targetCrusher` and, on arrival, hands both to the manager to become one of the next level.
    void Merge(Crusher& targetCrusher);

    const std::vector<Ref<CrushableObject>>& GetCurrentObjects() const { return currentObjects; }

    static void Reflect(TypeBuilder<Crusher>& type);

  private:
    float speed = 0.0f;
    Ref<RigidBody> rotaterLeft;
    Ref<RigidBody> rotaterRight;
    CrusherLevel crusherLevel = CrusherLevel::Small;
    std::vector<Ref<CrushableObject>> currentObjects;
    float maskY = 0.0f;
};

}  // namespace crusher
