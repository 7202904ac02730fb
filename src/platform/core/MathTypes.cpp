#include "core/MathTypes.h"

#include <cmath>
#include <cstdio>

namespace crusher {

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round to exactly 360.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // Matrix of Ry * Rx * Rz; element m[col][row] in glm's storage.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];  // row 1, column 2 = -sin(x)
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is folded into y.
        x = m12 < 0.0f ? kPi * 0.5f : -kPi * 0.5f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
    if (glm::dot(direction, direction) < 1e-12f) return IdentityRotation();
    const Vector3 forward = glm::normalize(direction);
    Vector3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Forward is parallel to up: any right axis perpendicular to forward will do.
        right = glm::cross(Vector3(1, 0, 0), forward);
        if (glm::dot(right, right) < 1e-12f) right = glm::cross(Vector3(0, 0, 1), forward);
    }
    right = glm::normalize(right);
    const Vector3 realUp = glm::cross(forward, right);
    glm::mat3 basis(right, realUp, forward);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(basis));
}

std::string ToString(const Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

Bounds TransformBounds(const Bounds& local, const Matrix4& matrix) {
    const Vector3 center = Vector3(matrix * Vector4(local.center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        for (int column = 0; column < 3; ++column) {
            extents[axis] += std::abs(matrix[column][axis]) * local.extents[column];
        }
    }
    return {center, extents};
}

}  // namespace crusher
