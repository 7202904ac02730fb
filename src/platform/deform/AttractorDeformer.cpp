/*
 * Moves each vertex inside the radius a fraction of the way to the centre. With force 0.5 and
 * radius 0.3, a vertex 0.15 away has falloff 0.5 and covers a quarter of its distance.
 */
#include "deform/AttractorDeformer.h"

#include <algorithm>

#include "core/Transform.h"

namespace crusher {

void AttractorDeformer::Deform(std::span<Vector3> worldVertices) const {
    if (force == 0.0f || radius <= 0.0f) return;
    const Vector3 centre = transform().position();
    for (Vector3& vertex : worldVertices) {
        const float distance = glm::distance(vertex, centre);
        if (distance >= radius) continue;
        const float falloff = 1.0f - distance / radius;
        // The clamp stops a force above 1 from carrying vertices past the centre, and makes a
        // negative force do nothing.
        vertex += (centre - vertex) * std::clamp(force * falloff, 0.0f, 1.0f);
    }
}

void AttractorDeformer::Reflect(TypeBuilder<AttractorDeformer>& type) {
    type.Field("force", &AttractorDeformer::force).Field("radius", &AttractorDeformer::radius);
}

}  // namespace crusher
