#pragma once
// A square grid of lines over −0.5..0.5 that bulges into a paraboloid, z = (bendX + bendY) / 4 −
// 2·bendX·x² − 2·bendY·y², rebuilt every frame so the bend can be animated.

#include <cstdint>
#include <vector>

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "render/Mesh.h"

namespace crusher {

template <class T>
class TypeBuilder;
class MeshFilter;

class GridMeshUpdate : public Behaviour {
  public:
    Ref<MeshFilter> filter;
    int gridSize = 10;
    float bendX = 1.0f;
    float bendY = 0.0f;
    MeshRef mesh;

    void Start() override;
    void Update() override;
    // Builds the grid into `mesh` and gives it to the filter.
    void Rebuild();

    static void Reflect(TypeBuilder<GridMeshUpdate>& type);

  private:
    std::vector<Vector3> verticies;
    std::vector<std::uint32_t> indicies;
    float gridSpacing = 0.0f, xMin = 0.0f, yMin = 0.0f, zMin = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f, zx1 = 0.0f, zx2 = 0.0f, zy1 = 0.0f, zy2 = 0.0f;
    int reportedSize_ = 1;  // the last size reported as bad (1 is never bad)
};

}  // namespace crusher
