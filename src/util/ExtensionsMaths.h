#pragma once
// Remapping, range, rounding and rotation helpers of Extensions, in single precision.

#include "core/MathTypes.h"

namespace crusher {

class ExtensionsMaths {
  public:
    // (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin: multiplies before it divides,
    // unlike MathsAndPhysics::Remap, and is not clamped.
    static float RemapFloat(float value, float inMin, float inMax, float outMin, float outMax);
    static bool Between(int num, int lower, int upper, bool inclusive);
    // Negative even numbers included.
    static bool IsEven(int x) { return (x & 1) == 0; }
    // (value + 9) / 10 * 10, truncating: the next multiple of ten at or above a non-negative value.
    // Throws std::overflow_error when that multiple does not fit an int.
    static int RoundUp(int value);
    // `value` cut (not rounded) toward zero to `digitCount` decimals.
    static float Format(float value, int digitCount);
    // Clamps the rotation about each axis to +-bounds (degrees) in the half-angle-tangent form
    // (x/w, y/w, z/w); the result has w = 1 and is not normalised.
    static Quaternion ClampRotation(const Quaternion& q, const Vector3& bounds);
};

}  // namespace crusher
