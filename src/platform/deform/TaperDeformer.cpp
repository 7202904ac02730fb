/*
 * Takes each vertex into the deformer's space, scales x and z by factors that depend on its height
 * there, and takes it back to world space.
 */
#include "deform/TaperDeformer.h"

#include <algorithm>

#include "core/Transform.h"

namespace crusher {

// With the default fields, height 0 gives t = 0.5 and s = 0.5, so the factors are 0.575 and 0.9.
// The test for top <= bottom also keeps the division from meeting zero.
Vector2 TaperDeformer::FactorsAt(float localHeight) const {
    if (localHeight >= top || top <= bottom) return {1.0f, 1.0f};
    const float t = std::clamp((top - localHeight) / (top - bottom), 0.0f, 1.0f);
    // Smoothstep, so the squeeze begins gently at the mouth.
    const float s = t * t * (3.0f - 2.0f * t);
    return {1.0f + (minimumWidth - 1.0f) * s, 1.0f + (minimumDepth - 1.0f) * s};
}

void TaperDeformer::Deform(std::span<Vector3> worldVertices) const {
    const Matrix4& toWorld = transform().localToWorldMatrix();
    const Matrix4 toLocal = glm::inverse(toWorld);
    for (Vector3& vertex : worldVertices) {
        Vector3 local = Vector3(toLocal * Vector4(vertex, 1.0f));
        const Vector2 factors = FactorsAt(local.y);
        // Skipping the way back leaves untouched vertices free of rounding error.
        if (factors.x == 1.0f && factors.y == 1.0f) continue;
        local.x *= factors.x;
        local.z *= factors.y;
        vertex = Vector3(toWorld * Vector4(local, 1.0f));
    }
}

void TaperDeformer::Reflect(TypeBuilder<TaperDeformer>& type) {
    type.Field("top", &TaperDeformer::top)
        .Field("bottom", &TaperDeformer::bottom)
        .Field("minimumWidth", &TaperDeformer::minimumWidth)
        .Field("minimumDepth", &TaperDeformer::minimumDepth);
}

}  // namespace crusher
