#pragma once
// Mesh data: positions, normals, texture coordinates and indices, either triangles (three per triangle)
// or line segments (two per segment), with the local bounding box. Shared between mesh filters through
// std::shared_ptr; a mesh filter makes its own copy when an instance must change (deformation).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/MathTypes.h"

namespace crusher {

class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    // Line segments, drawn instead of triangles when present.
    std::vector<std::uint32_t> lines;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Empties every array and the bounds.
    void Clear();

  private:
    Bounds bounds_;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace crusher
