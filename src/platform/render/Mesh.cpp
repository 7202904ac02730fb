/*
 * Recomputes the data derived from a mesh's vertices and triangles. Each call raises the revision,
 * even when the result is the same.
 */
#include "render/Mesh.h"

namespace crusher {

void Mesh::RecalculateBounds() {
    MarkChanged();
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    MarkChanged();
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    lines.clear();
    bounds_ = {};
}

void Mesh::RecalculateNormals() {
    MarkChanged();
    normals.assign(vertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The cross product is as long as twice the triangle's area, so larger triangles weigh
        // more in a shared vertex's normal.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float length = glm::length(n);
        // A vertex in no triangle sums to zero; it points up instead of dividing by zero.
        n = length > 0.0f ? n / length : Vector3(0, 1, 0);
    }
}

}  // namespace crusher
