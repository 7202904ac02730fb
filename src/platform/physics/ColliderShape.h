#pragma once
// A collider's Bullet shape at its object's world scale. Shapes never change once built, so colliders
// of one mesh at one scale share theirs.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "core/MathTypes.h"

namespace crusher {

// Bullet keeps convex shapes this far apart for robust contacts; a hull is shrunk by it, so that with
// the margin added back it collides where it is drawn.
inline constexpr float kShapeMargin = 0.04f;
// No side of a shape is thinner than this, whatever its scale.
inline constexpr float kMinimumExtent = 0.001f;

struct ColliderShape {
    std::shared_ptr<btCollisionShape> shape;  // none: the collider has nothing to collide with
    // Where the shape's origin sits in the collider's object, in world units along the object's axes.
    Vector3 center{0.0f};
};

}  // namespace crusher
