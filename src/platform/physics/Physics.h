#pragma once
// Static facade over the current scene's physics world: ray casts, the layer collision matrix and gravity.
// The settings belong to that scene: a new scene starts with every layer colliding and gravity -9.81.

#include <limits>
#include <vector>

#include "core/MathTypes.h"
#include "physics/RaycastHit.h"

namespace crusher {

class Physics {
  public:
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest collider on the layers of `layerMask` along the ray within `maxDistance`; the ray's
    // direction need not be of unit length. Colliders the ray starts inside, and the back faces of
    // concave meshes, are not hit.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity();
    static void gravity(const Vector3& value);
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);
    // Hands transforms changed since the last step to physics now (queries do this themselves).
    static void SyncTransforms();

  private:
    static std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask,
                                        QueryTriggerInteraction triggers, bool all);
};

}  // namespace crusher
