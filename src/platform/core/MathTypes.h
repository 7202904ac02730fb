#pragma once
// Vector, rotation, matrix and colour types used by every subsystem.
// Conventions: y is up, an object's forward axis is +z, Euler angles are in degrees and are applied
// z first, then x, then y (rotation = Ry * Rx * Rz), each read back in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace crusher {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// A colour with float channels, nominally 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

inline Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

inline constexpr Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vector3 QuaternionToEuler(const Quaternion& rotation);
// An angle in degrees wrapped into [0, 360).
float WrapDegrees(float degrees);
// The rotation whose forward axis (+z) points along `direction`, with `up` as up.
Quaternion LookRotation(const Vector3& direction, const Vector3& up = Vector3(0, 1, 0));

std::string ToString(const Vector3& v);

// World-space axis-aligned box.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    void Encapsulate(const Vector3& point) {
        *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
    }
    bool Contains(const Vector3& p) const {
        auto lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

// A box transformed by a matrix, enclosed again in an axis-aligned box.
Bounds TransformBounds(const Bounds& local, const Matrix4& matrix);

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane n·p + d = 0 with n pointing into the kept half-space.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

}  // namespace crusher
