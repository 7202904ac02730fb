/*
 * Maps numbers between ranges, tests and limits them, and shortens them for display. The functions
 * are stateless and work from their arguments alone.
 */
#include "util/MathsAndPhysicsNumbers.h"

#include <algorithm>

#include "util/NumberFormat.h"
#include "util/SingleMath.h"

namespace crusher {

float MathsAndPhysicsNumbers::Remap(float value, float from1, float to1, float from2, float to2,
                                    bool clamped) {
    // from1 and to1 must differ, as their difference is the divisor. 5 from 0..10 onto 100..200
    // gives 150.
    const float result = (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    // Sorted bounds let a reversed target range such as 200..100 clamp properly.
    return clamped ? SingleMath::Clamp(result, std::min(from2, to2), std::max(from2, to2)) : result;
}

Vector3 MathsAndPhysicsNumbers::RemapVector3(float value, float from1, float to1, const Vector3& from2,
                                             const Vector3& to2) {
    const float t = (value - from1) / (to1 - from1);
    // t is not limited, so a value outside from1..to1 extrapolates past the end vectors.
    return {from2.x + t * (to2.x - from2.x), from2.y + t * (to2.y - from2.y),
            from2.z + t * (to2.z - from2.z)};
}

bool MathsAndPhysicsNumbers::IsNumberBetweenRange(float number, float bound1, float bound2) {
    return std::min(bound1, bound2) <= number && number <= std::max(bound1, bound2);
}

float MathsAndPhysicsNumbers::ClampAngle(float angle, float min, float max) {
    // One turn at most is removed: 800 becomes 440 and is then clamped.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return SingleMath::Clamp(angle, min, max);
}

std::string MathsAndPhysicsNumbers::FormatNumber(float num) {
    // The suffixed forms divide in double; the plain form writes the float itself.
    const double wide = num;
    // The first match wins, so the thresholds must stay in descending order. 250000 passes the two
    // million tests and becomes "250k".
    if (num >= 100000000.0f) return NumberFormat::Format(wide / 1000000.0, "0.#M");
    if (num >= 1000000.0f) return NumberFormat::Format(wide / 1000000.0, "0.##M");
    if (num >= 100000.0f) return NumberFormat::Format(wide / 1000.0, "0.#k");
    if (num >= 10000.0f) return NumberFormat::Format(wide / 1000.0, "0.##k");
    return NumberFormat::Format(num, "#,0");
}

}  // namespace crusher
