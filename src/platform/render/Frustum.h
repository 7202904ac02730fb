#pragma once
// The six planes of a camera's view volume (left, right, bottom, top, near, far), each with its normal
// pointing inwards, and the box-against-planes test used for visibility checks.

#include <array>

#include "core/MathTypes.h"

namespace crusher {

struct Frustum {
    std::array<Plane, 6> planes;

    // The volume that `viewProjection` (projection × world-to-camera) maps into clip space.
    static Frustum FromMatrix(const Matrix4& viewProjection);

    // True when the box is at least partly inside: no plane has the whole box behind it. Boxes near a
    // corner outside the volume may pass, as with every plane test; none inside is ever refused.
    bool Intersects(const Bounds& box) const { return TestPlanes(planes, box); }
    static bool TestPlanes(const std::array<Plane, 6>& planes, const Bounds& box);
};

}  // namespace crusher
