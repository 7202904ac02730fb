/*
 * Checks the tween curves as functions of a fraction: their exact ends, sampled points in between,
 * and the lookup of curves and loop types by name. The first test loops over the enum's own
 * entries, so an ease added there is covered without a change here, while the sampled points are a
 * table kept by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/MathTypes.h"
#include "tween/Ease.h"

namespace crusher {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const auto& [ease, name] : EnumTraits<Ease>::entries) {
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << name;
        // Fractions outside the pass clamp to its ends.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << name;
    }
}

TEST(EaseTest, KnownPointsOfTheCurves) {
    struct Point {
        Ease ease;
        float t;
        float expected;
    };
    // Values between the ends may leave 0..1: `InBack` dips to about -0.088 halfway and `OutBack`
    // mirrors it at 1.088. `InExpo` jumps just above zero to 2^-10, about 0.001, although at zero
    // it gives exactly 0.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        // In-expo: 2^(10 (t - 1)) for t > 0.
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InExpo, 0.9f, 0.5f},
        {Ease::InExpo, 1e-6f, 0.0009765625f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.075f, 1.0f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-5f) << EnumName(p.ease) << " at " << p.t;
    }
}

TEST(EaseTest, CurvesAreNamedForSceneFiles) {
    EXPECT_EQ(EnumFromName<Ease>("OutCubic"), Ease::OutCubic);
    EXPECT_EQ(EnumFromName<Ease>("InSine"), Ease::InSine);
    EXPECT_EQ(EnumFromName<LoopType>("Yoyo"), LoopType::Yoyo);
    // An unknown name yields an empty optional, not some default curve.
    EXPECT_FALSE(EnumFromName<Ease>("OutWobble").has_value());
}

}  // namespace
}  // namespace crusher
