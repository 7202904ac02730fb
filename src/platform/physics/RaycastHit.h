#pragma once
// One place where a ray met a collider.

#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};  // of the surface, pointing back along the ray
    float distance = 0.0f;             // from the ray's origin
    Ref<Collider> collider;
};

// Whether a ray cast hits trigger colliders: as the world's setting says (off unless changed), or not, or so.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace crusher
