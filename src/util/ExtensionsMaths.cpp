/*
 * Small stateless calculations for remapping, range tests, rounding and limiting rotations. The
 * integer rounding reports overflow by throwing, while the float helpers pass infinities and NaN
 * on unchecked.
 */
#include "util/ExtensionsMaths.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "util/SingleMath.h"

namespace crusher {

// inMin and inMax must differ, as their difference is the divisor.
float ExtensionsMaths::RemapFloat(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

bool ExtensionsMaths::Between(int num, int lower, int upper, bool inclusive) {
    return inclusive ? lower <= num && num <= upper : lower < num && num < upper;
}

int ExtensionsMaths::RoundUp(int value) {
    // Widened first so that adding 9 cannot overflow: 21 gives 30, and anything above 2147483640
    // reaches the throw.
    const long long rounded = (static_cast<long long>(value) + 9) / 10 * 10;
    if (rounded > INT_MAX) {
        throw std::overflow_error("RoundUp: " + std::to_string(value) +
                                  " has no multiple of ten above it in an int");
    }
    return static_cast<int>(rounded);
}

float ExtensionsMaths::Format(float value, int digitCount) {
    const float step = 1.0f / SingleMath::Pow(10.0f, static_cast<float>(digitCount));
    // fmod keeps the sign of value, which makes the cut go toward zero: 3.14159 with two digits
    // loses about 0.00159.
    return value - std::fmod(value, step);
}

Quaternion ExtensionsMaths::ClampRotation(const Quaternion& q, const Vector3& bounds) {
    constexpr float kTwiceRadToDeg = 114.59156f;  // 360 / pi
    constexpr float kHalfDegToRad = 0.0087266f;   // pi / 360
    const auto clampAxis = [&](float component, float bound) {
        // component / w is the tangent of half the angle. A ratio of 1 means 90 degrees; with a
        // bound of 60 the result is tan(30), about 0.577. Bounds must not be negative.
        const float angle =
            SingleMath::Clamp(kTwiceRadToDeg * SingleMath::Atan(component / q.w), -bound, bound);
        return SingleMath::Tan(angle * kHalfDegToRad);
    };
    return Quaternion(1.0f, clampAxis(q.x, bounds.x), clampAxis(q.y, bounds.y), clampAxis(q.z, bounds.z));
}

}  // namespace crusher
