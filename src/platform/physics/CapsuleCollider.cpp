/*
 * Holds a capsule's settings in local units and turns them into a Bullet capsule at the object's
 * world scale. The setters store the value and mark the shape dirty, so the cost of building falls
 * on the later BuildShape, which also tolerates values that never went through a setter.
 */
#include "physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "physics/ColliderShape.h"

namespace crusher {

void CapsuleCollider::center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::direction(int value) {
    if (value < 0 || value > 2) throw std::out_of_range("A capsule's direction is 0 (x), 1 (y) or 2 (z)");
    direction_ = value;
    ShapeChanged();
}

// With the defaults and scale (2, 3, 1), across is max(1, 2) = 2, the radius 1 and the straight
// part 2 * 3 - 2 = 4. A height below twice the radius gives a straight part of 0, which is a
// sphere.
ColliderShape CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
    // A value read from a file is not checked by the setter.
    const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    const Vector3 size = glm::abs(scale);
    const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const float radius = std::max(std::abs(radius_) * across, kMinimumExtent);
    // Bullet measures the straight part between the two cap centres.
    const float straight = std::max(std::abs(height_) * size[axis] - 2.0f * radius, 0.0f);
    ColliderShape out;
    if (axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    } else if (axis == 1) {
        out.shape = std::make_unique<btCapsuleShape>(radius, straight);
    } else {
        out.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    // Uses the signed scale, unlike the sizes, so mirroring an object moves the centre to the
    // other side.
    out.center = center_ * scale;
    return out;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace crusher
