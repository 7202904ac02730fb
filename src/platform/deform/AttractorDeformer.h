#pragma once
// Pulls vertices within `radius` of its position towards it, by `force` (0 leaves them, 1 collapses
// them onto it) fading out with distance. Switched on and driven by code (a vacuum effect).

#include "core/TypeRegistry.h"
#include "deform/Deformer.h"

namespace crusher {

class AttractorDeformer : public Deformer {
  public:
    float force = 0.0f;
    float radius = 0.3f;

    void Deform(std::span<Vector3> worldVertices) const override;

    static void Reflect(TypeBuilder<AttractorDeformer>& type);
};

}  // namespace crusher
