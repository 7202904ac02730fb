#include "physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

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
    ColliderShape out;
    // Bullet keeps the margin inside the box (and thinner in a thin one), so it collides as drawn.
    out.shape = std::make_unique<btBoxShape>(ToBullet(half));
    out.center = center_ * scale;
    return out;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

}  // namespace crusher
