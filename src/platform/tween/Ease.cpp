/*
 * Turns an elapsed fraction into an eased one through a single stateless switch. The polynomial,
 * bounce and back families derive their Out and InOut forms by mirroring the In or Out shape,
 * while the others use closed formulas. Inputs are expected in [0, 1]; EaseValue settles both ends
 * before calling, because some formulas miss them slightly.
 */
#include "tween/Ease.h"

#include <cmath>

#include "core/MathTypes.h"

namespace crusher {

namespace {

// Sets how far the back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Turns 10t into an angle that completes one swing every 0.3 of t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow2(float exponent) {
    return std::exp2(exponent);
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// t^n and its mirror images, for the polynomial families.
float In(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float Out(float t, int n) {
    return 1.0f - In(1.0f - t, n);
}
float InOut(float t, int n) {
    // Each half is a half-size copy, and both meet at 0.5. For n = 2, t = 0.75 gives 1 - 0.25 *
    // 0.5 = 0.875.
    return t < 0.5f ? In(2.0f * t, n) * 0.5f : 1.0f - In(2.0f - 2.0f * t, n) * 0.5f;
}

}  // namespace

float EaseCurve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // EaseValue repeats this formula inline, so change both together.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InExpo:
            // At t = 0 this is 2^-10, not 0.
            return Pow2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * Pow2(20.0f * t - 10.0f) : 1.0f - 0.5f * Pow2(10.0f - 20.0f * t);
        case Ease::InCirc:
            // A t above 1 would make the root's argument negative and yield NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InElastic:
            // The 10.75 offset puts the sine at -1 when t = 1, so the curve ends on 1.
            return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the angle is -pi/2 in both branches, so each gives 0.5 and the halves
            // join.
            return t < 0.5f
                       ? -0.5f * Pow2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)
                       : 0.5f * Pow2(10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * kElasticInOut) +
                             1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace crusher
