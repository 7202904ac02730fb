#pragma once
// The crushable that is squeezed: it slides to the crusher's crash point, may be stood up or laid in a
// fixed orientation, loses its colliders and physics, takes on the crusher's taper (which flattens it as
// it moves down), sets off the crusher's shards in its own colour, maybe sprouts a purée or the crusher's
// smoke, is paid for, and is destroyed when it reaches the crash point 3 s later.

#include <vector>

#include "core/TypeRegistry.h"
#include "field/CrushableObject.h"

namespace crusher {

class AttractorDeformer;
class ParticleEffect;

class DeformCrusableObject : public CrushableObject {
  public:
    std::vector<Ref<AttractorDeformer>> list;
    float vaccumRadius = 0.0f;
    std::vector<Ref<Collider>> primitiveColliderList;
    std::vector<Ref<SceneObject>> meshBounds;  // elements 1 and 2 decide how the object is laid down
    float shouldStandUp = 0.0f;                // chance of being stood up first; 0 draws nothing
    bool fractureDestroy = false;
    bool isHull = false;  // a piece whose child colliders switch on when it breaks free
    Ref<ParticleEffect> mashFX;
    bool hasPure = false;
    bool hasSmoke = false;
    Ref<SceneObject> purePosition;
    float attractorDistance = 0.3f;
    float attractorForce = 0.1f;
    float preferedStandUpX = 0.0f;  // negative: keep the current x angle
    std::vector<Ref<SceneObject>> fractureList;

    void Start() override {}
    void Crush() override;

    // The purée or the smoke, started and left to run.
    AsyncRoutine Mash();
    void TogglePrimitiveColliders(bool isActive);
    // Leaves its crusher's list, stops its tweens and is destroyed.
    void Destroy();
    // Switches the attractors on and raises their force (an animation may call it).
    void SubCrash();

    // The Euler angles a lay-down turns to, from the current angles and the heights of meshBounds 1 and 2.
    static Vector3 LayDownAngles(const Vector3& euler, float boundA, float boundB);
    // The Euler angles a stand-up turns to.
    Vector3 StandUpAngles(const Vector3& euler) const;

    static void Reflect(TypeBuilder<DeformCrusableObject>& type);

  private:
    void StartDeform();
};

}  // namespace crusher
