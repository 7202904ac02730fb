#pragma once
// Draws the mesh of its object's MeshFilter with a list of materials.

#include "render/Renderer.h"

namespace crusher {

class MeshRenderer : public Renderer {
  public:
    // The filter's mesh box through the object's matrix; a point at the object without a mesh.
    Bounds bounds() const override;
};

}  // namespace crusher
