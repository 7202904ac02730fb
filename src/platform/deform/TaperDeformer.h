#pragma once
// Narrows whatever has passed into it: in the deformer's own space, vertices above `top` are left alone,
// and below it their distance from the deformer's vertical axis shrinks, along x to `minimumWidth` and
// along z to `minimumDepth` (fractions of the original) at `bottom` and beyond. A body pushed down through
// a crusher thus flattens between its rollers while the part still above keeps its shape.

#include "core/TypeRegistry.h"
#include "deform/Deformer.h"

namespace crusher {

class TaperDeformer : public Deformer {
  public:
    float top = 0.5f;
    float bottom = -0.5f;
    float minimumWidth = 0.15f;
    float minimumDepth = 0.8f;

    void Deform(std::span<Vector3> worldVertices) const override;
    // The x and z factors at a height of the deformer's space.
    Vector2 FactorsAt(float localHeight) const;

    static void Reflect(TypeBuilder<TaperDeformer>& type);
};

}  // namespace crusher
