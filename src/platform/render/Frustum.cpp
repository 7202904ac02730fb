#include "render/Frustum.h"

#include <cmath>

namespace crusher {

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Rows of the matrix combined as in Gribb and Hartmann's extraction; clip space runs −w..w on each axis.
    const auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    const Vector4 raw[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(raw[i]);
        const float length = glm::length(normal);
        frustum.planes[static_cast<std::size_t>(i)] =
            length > 0.0f ? Plane{normal / length, raw[i].w / length} : Plane{Vector3(0.0f), 0.0f};
    }
    return frustum;
}

bool Frustum::TestPlanes(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const Plane& plane : planes) {
        // The box corner furthest along the normal; if even it is behind the plane, all of the box is.
        const float reach = std::abs(plane.normal.x) * box.extents.x +
                            std::abs(plane.normal.y) * box.extents.y +
                            std::abs(plane.normal.z) * box.extents.z;
        if (plane.GetDistanceToPoint(box.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace crusher
