/*
 * Carries vectors, quaternions and rigid transforms across by value in both directions. A
 * btTransform built here holds no scale, so scale has to be in the shape already.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's (single precision).

#include <LinearMath/btTransform.h>

#include "core/MathTypes.h"

namespace crusher {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 ToVector3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes w last, GLM's takes it first.
inline Quaternion ToQuaternion(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace crusher
