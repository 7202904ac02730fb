#include "physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "physics/BulletMath.h"
#include "physics/ColliderShape.h"

namespace crusher {

void BoxCollider::center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::size(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::BuildShape(const Vector3& scale, bool) const {
    const Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(kMinimumExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside the box; a thin box keeps a thinner one.
    box->setMargin(std::min(kShapeMargin, 0.2f * std::min({half.x, half.y, half.z})));
    ColliderShape out;
    out.shape = std::move(box);
    out.center = center_ * scale;
    return out;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

}  // namespace crusher
