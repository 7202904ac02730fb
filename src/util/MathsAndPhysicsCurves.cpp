/*
 * Easing functions that divide x by `max`, bend the resulting fraction and multiply it back up to
 * the same scale. `max` must not be zero, because they all divide by it.
 */
#include "util/MathsAndPhysicsCurves.h"

#include <algorithm>

namespace crusher {

namespace {

float Limit(float value, bool scale, float max) {
    if (!scale) return value;
    if (value < 0.0f) return 0.0f;
    if (value > max) return max;
    return value;
}

}  // namespace

float MathsAndPhysicsCurves::EaseInCubicBlend(float x, bool scale, float max) {
    const float t = x / max;
    // Slow start: x = 5 with max = 10 gives 0.125 × 10 = 1.25.
    return Limit(t * t * t * max, scale, max);
}

float MathsAndPhysicsCurves::EaseOutCubicBlend(float x, bool scale, float max) {
    // Cubing the distance left to go mirrors the ease-in: x = 5 with max = 10 gives 8.75.
    const float u = 1.0f - x / max;
    return Limit((1.0f - u * u * u) * max, scale, max);
}

float MathsAndPhysicsCurves::EaseInQuintBlend(float x, bool scale, float max) {
    const float t = x / max;
    return Limit(t * t * t * t * t * max, scale, max);
}

float MathsAndPhysicsCurves::EaseOutQuintBlend(float x, bool scale, float max) {
    const float u = 1.0f - x / max;
    return Limit((1.0f - u * u * u * u * u) * max, scale, max);
}

float MathsAndPhysicsCurves::EaseOutBackBlend(float x, bool scale, float max, int outValueScale) {
    const float t = x / max;
    const float c1 = static_cast<float>(std::max(outValueScale, 0)) + 0.70158f;
    const float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    // With outValueScale 1 and t = 0.5 this is about 1.088 × max, already beyond the full scale.
    const float result = (1.0f + c3 * (u * u * u) + c1 * (u * u)) * max;
    return Limit(result, scale && t >= max, max);
}

}  // namespace crusher
