/*
 * Converts local anchors to a world-space curve on demand and caches it with the pose it was built
 * from.
 */
#include "paths/Path.h"

#include "core/Transform.h"

namespace crusher {

const BezierPath& Path::path() {
    const Matrix4& pose = transform().localToWorldMatrix();
    // Field edits alone are not noticed here; Invalidate() forces the rebuild. A rebuild destroys
    // the old curve, so references returned earlier must not be kept.
    if (!built_ || pose != builtFrom_) {
        std::vector<Vector3> world;
        world.reserve(points.size());
        for (const Vector3& p : points) world.push_back(Vector3(pose * Vector4(p, 1.0f)));
        built_ = std::make_unique<BezierPath>(std::move(world), closed, controlLength, normalsAngle);
        builtFrom_ = pose;
    }
    return *built_;
}

void Path::Reflect(TypeBuilder<Path>& type) {
    type.Field("points", &Path::points)
        .Field("closed", &Path::closed)
        .Field("controlLength", &Path::controlLength)
        .Field("normalsAngle", &Path::normalsAngle);
}

}  // namespace crusher
