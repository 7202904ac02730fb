#pragma once
// A deformer reshapes the vertices of the meshes it is added to, in world space. A deformer is a
// component of its own object (the crusher's taper sits in the crusher) and may act on many meshes.

#include <span>

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

class Deformer : public Component {
  public:
    // Moves world-space vertices in place.
    virtual void Deform(std::span<Vector3> worldVertices) const = 0;
};

}  // namespace crusher
