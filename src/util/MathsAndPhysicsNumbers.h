#pragma once
// Remapping, range and angle helpers of MathsAndPhysics, and the compact number format.

#include <string>

#include "core/MathTypes.h"

namespace crusher {

class MathsAndPhysicsNumbers {
  public:
    // (value - from1) / (to1 - from1) * (to2 - from2) + from2: divides before it multiplies, unlike
    // Extensions::RemapFloat; `clamped` keeps the result between from2 and to2 in either order.
    static float Remap(float value, float from1, float to1, float from2, float to2, bool clamped);
    static Vector3 RemapVector3(float value, float from1, float to1, const Vector3& from2,
                                const Vector3& to2);
    // The bounds may come in either order; both are included.
    static bool IsNumberBetweenRange(float number, float bound1, float bound2);
    // One turn is taken off an angle beyond +-360 (once), then it is clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    // 123456789 -> "123.5M", 1500000 -> "1.5M", 123456 -> "123.5k", 15000 -> "15k", 9999 -> "9,999".
    // Rounds half away from zero on the decimal digits; negative numbers never take a suffix.
    static std::string FormatNumber(float num);
};

}  // namespace crusher
