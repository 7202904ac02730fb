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
    // Both also mark the mesh changed.
    void RecalculateBounds();
    void RecalculateNormals();
    // Empties every array and the bounds.
    void Clear();

    // Grows whenever the arrays were changed through the calls above or MarkChanged, so a drawing back
    // end uploads a mesh again only when it differs from what it holds.
    std::uint64_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

  private:
    Bounds bounds_;
    std::uint64_t revision_ = 0;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace crusher
