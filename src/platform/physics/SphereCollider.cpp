/*
 * Turns a local centre and radius into a Bullet sphere for a given scale; both setters store their
 * value before calling ShapeChanged.
 */
#include "physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "physics/ColliderShape.h"

namespace crusher {

void SphereCollider::center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::BuildShape(const Vector3& scale, bool) const {
    const Vector3 size = glm::abs(scale);
    // The largest absolute axis scale wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float radius = std::max(std::abs(radius_) * std::max({size.x, size.y, size.z}), kMinimumExtent);
    ColliderShape out;
    out.shape = std::make_unique<btSphereShape>(radius);
    // The centre keeps the scale's sign, so mirroring moves it to the other side.
    out.center = center_ * scale;
    return out;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

}  // namespace crusher
