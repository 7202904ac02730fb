/*
 * Ballistics for a throw with a chosen peak height: launch velocity from the two end points, and
 * the landing point from a launch velocity. Gravity is passed as a negative number, and the
 * formulas ignore drag.
 */
#include "util/MathsAndPhysicsThrows.h"

#include <cmath>

namespace crusher {

float MathsAndPhysicsThrows::LaunchSpeed(float height, float gravity) {
    // Upward speed that gravity uses up exactly at `height`: 5 with -9.81 gives about 9.9.
    return std::sqrt(-2.0f * gravity * height);
}

float MathsAndPhysicsThrows::FlightTime(float height, float dy, float gravity) {
    // Time to rise plus time to fall from the peak to dy. Height 5 and dy 0 take about 1.01 + 1.01
    // seconds. dy must not exceed height, or the second root is of a negative number.
    return std::sqrt(-2.0f * height / gravity) + std::sqrt(2.0f * (dy - height) / gravity);
}

Vector3 MathsAndPhysicsThrows::GetThrowForceFromAtoB(const Vector3& startPos, const Vector3& endPos,
                                                     float topHeight, float gravity) {
    const float dy = endPos.y - startPos.y;
    const float dz = endPos.z - startPos.z;
    const float time = FlightTime(topHeight, dy, gravity);
    return {0.0f, LaunchSpeed(topHeight, gravity), dz / time};
}

Vector3 MathsAndPhysicsThrows::Get3DThrowForceFromAtoB(const Vector3& startPos, const Vector3& endPos,
                                                       float topHeight, float gravity) {
    const float dx = endPos.x - startPos.x;
    const float dy = endPos.y - startPos.y;
    const float dz = endPos.z - startPos.z;
    const float time = FlightTime(topHeight, dy, gravity);
    return {dx / time, LaunchSpeed(topHeight, gravity), dz / time};
}

Vector3 MathsAndPhysicsThrows::GetTargetPosFromThrowForce(const Vector3& startPos, const Vector3& throwForce,
                                                          float relativeHeight, float gravity) {
    // Inverts LaunchSpeed: an upward speed of 9.9 gives back a peak near 5.
    const float height = throwForce.y * throwForce.y / (-2.0f * gravity);
    const float time = FlightTime(height, relativeHeight, gravity);
    const float distance = throwForce.z * time;
    return startPos + Vector3(0, 0, 1) * distance + Vector3(0, 1, 0) * relativeHeight;
}

}  // namespace crusher
