/*
 * Computes the bent grid on the CPU as separate line segments and hands them to the mesh filter.
 * Start creates the mesh and a plain white material, then both Start and Update call Rebuild,
 * which reads the current size and bends. The coordinate members are scratch values that Rebuild
 * overwrites on each pass.
 */
#include "presentation/GridMeshUpdate.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"

namespace crusher {

void GridMeshUpdate::Start() {
    mesh = std::make_shared<Mesh>();
    if (MeshFilter* target = filter.get()) {
        if (auto* renderer = target->sceneObject().GetComponent<MeshRenderer>()) {
            auto material = std::make_shared<Material>("Sprites/Default");
            material->color(Color::White());
            renderer->material(std::move(material));
        }
    }
    Rebuild();
}

void GridMeshUpdate::Update() {
    Rebuild();
}

void GridMeshUpdate::Rebuild() {
    // The vectors keep their capacity, so a running grid allocates nothing per frame.
    verticies.clear();
    indicies.clear();
    const int n = gridSize;
    if (n < 1) {
        // Rebuild runs every frame, so a bad size is logged when it first appears and not again
        // while it stays the same.
        if (reportedSize_ != n)
            Log::Error("GridMeshUpdate: gridSize must be at least 1, not " + std::to_string(n));
        reportedSize_ = n;
        // Leaves before the mesh is touched, so the last good grid stays in place.
        return;
    }
    gridSpacing = 1.0f / static_cast<float>(n);
    xMin = yMin = gridSpacing * static_cast<float>(n) * 0.5f;
    // Subtracted once in the x term and once in the y term, which centres the depth: with bendX 1
    // and bendY 0 it is 0.125, and z runs from 0.25 at x = 0 to -0.25 at x = ±0.5.
    zMin = (bendX * 0.25f + bendY * 0.25f) * 0.5f;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            x1 = static_cast<float>(i) * gridSpacing - xMin;
            x2 = static_cast<float>(i + 1) * gridSpacing - xMin;
            y1 = static_cast<float>(j) * gridSpacing - yMin;
            y2 = static_cast<float>(j + 1) * gridSpacing - yMin;
            zx1 = 2.0f * bendX * x1 * x1 - zMin;
            zx2 = 2.0f * bendX * x2 * x2 - zMin;
            zy1 = 2.0f * bendY * y1 * y1 - zMin;
            zy2 = 2.0f * bendY * y2 * y2 - zMin;
            // Both loops run to n inclusive so the far edges get their lines; the two checks drop
            // segments that would stick out past them. Size 10 gives 220 segments, 440 vertices.
            if (i < n) {
                verticies.emplace_back(x1, y1, -zx1 - zy1);
                verticies.emplace_back(x2, y1, -zx2 - zy1);
            }
            if (j < n) {
                verticies.emplace_back(x1, y1, -zx1 - zy1);
                verticies.emplace_back(x1, y2, -zx1 - zy2);
            }
        }
    }
    // Segments do not share corners, so the indices simply count up and each pair is one line.
    for (std::uint32_t k = 0; k < verticies.size(); ++k) indicies.push_back(k);
    // Rebuild is public and may be called before Start.
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->vertices.assign(verticies.begin(), verticies.end());
    mesh->triangles.clear();
    mesh->lines.assign(indicies.begin(), indicies.end());
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    if (MeshFilter* target = filter.get()) target->mesh(mesh);
}

void GridMeshUpdate::Reflect(TypeBuilder<GridMeshUpdate>& type) {
    type.Field("filter", &GridMeshUpdate::filter)
        .Field("gridSize", &GridMeshUpdate::gridSize)
        .Field("bendX", &GridMeshUpdate::bendX)
        .Field("bendY", &GridMeshUpdate::bendY);
}

}  // namespace crusher
