/*
 * Checks the numeric helpers for remapping, ranges, rounding, angles and easing against values
 * worked out by hand. Tables hold the ordinary cases and single expectations cover the limits.
 * Similar helpers in Extensions and MathsAndPhysics are tested side by side because they differ in
 * detail, such as rounding order or clamping, so one cannot simply replace the other.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "util/Extensions.h"
#include "util/MathsAndPhysics.h"

namespace crusher {
namespace {

TEST(Remapping, RemapsKeepTheirOwnOrderOfOperations) {
    struct Case {
        float value;
        bool clamped;
        float expected;
    };
    // The output range runs backwards, from 100 to 0. 25 lies 1.5 ranges in, giving 100 - 150 =
    // -50, or 0 when clamped; 5 lies at -0.5, giving 150, or 100 when clamped.
    const Case cases[] = {{15, false, 50}, {25, true, 0}, {25, false, -50}, {5, true, 100}, {5, false, 150}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathsAndPhysics::Remap(c.value, 10, 20, 100, 0, c.clamped), c.expected) << c.value;
    }
    EXPECT_FLOAT_EQ(Extensions::RemapFloat(15, 10, 20, 100, 0), 50);
    EXPECT_FLOAT_EQ(Extensions::RemapFloat(25, 10, 20, 100, 0), -50);

    // 1 of [0, 3] onto [0, 5]: multiplying first gives the nearest float to 5/3, dividing first does not.
    EXPECT_EQ(Extensions::RemapFloat(1, 0, 3, 0, 5), 1.66666663f);
    EXPECT_EQ(MathsAndPhysics::Remap(1, 0, 3, 0, 5, false), 1.66666675f);

    const Vector3 v = MathsAndPhysics::RemapVector3(15, 10, 20, {0, 10, -4}, {10, 0, 4});
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_FLOAT_EQ(v.y, 5);
    EXPECT_FLOAT_EQ(v.z, 0);
    // 30 lies two ranges in, so z is 2 * 3 = 6.
    EXPECT_FLOAT_EQ(MathsAndPhysics::RemapVector3(30, 10, 20, {0, 0, 0}, {1, 2, 3}).z, 6);  // not clamped
}

TEST(Remapping, RangeTests) {
    // The bounds may come in either order and both belong to the range.
    EXPECT_TRUE(MathsAndPhysics::IsNumberBetweenRange(5, 10, 0));
    EXPECT_TRUE(MathsAndPhysics::IsNumberBetweenRange(10, 10, 0));
    EXPECT_TRUE(MathsAndPhysics::IsNumberBetweenRange(0, 0, 10));
    EXPECT_FALSE(MathsAndPhysics::IsNumberBetweenRange(-0.5f, 10, 0));
    // The last argument decides whether the bounds themselves count.
    EXPECT_TRUE(Extensions::Between(3, 3, 5, true));
    EXPECT_FALSE(Extensions::Between(3, 3, 5, false));
    EXPECT_TRUE(Extensions::Between(4, 3, 5, false));
    EXPECT_FALSE(Extensions::Between(6, 3, 5, true));
    // In C++ the remainder of a negative odd number is -1, so a test for 1 would miss it. INT_MIN
    // is included because its absolute value does not fit in an int.
    for (int x : {0, 2, -2, -100, INT_MIN}) EXPECT_TRUE(Extensions::IsEven(x)) << x;
    for (int x : {1, -1, -3, INT_MAX}) EXPECT_FALSE(Extensions::IsEven(x)) << x;
}

TEST(Rounding, RoundUpToTheNextTen) {
    // The table fits adding 9, dividing by 10 toward zero and multiplying back: 11 gives 20 / 10 =
    // 2 and so 20, while -21 gives -12 / 10 = -1 and so -10.
    const std::pair<int, int> cases[] = {{0, 0},     {1, 10},    {10, 10},
                                         {11, 20},   {91, 100},  {-5, 0},
                                         {-20, -10}, {-21, -10}, {2147483640, 2147483640}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(Extensions::RoundUp(value), expected) << value;
    // The next ten would be 2147483650, above INT_MAX (2147483647), so it throws instead of
    // wrapping.
    EXPECT_THROW(Extensions::RoundUp(2147483641), std::overflow_error);
}

TEST(Rounding, FormatCutsTowardZero) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // Digits beyond the count are dropped, not rounded, so 2.999 gives 2.99. A negative count
    // clears places before the decimal point: -2 turns 1234.5 into 1200.
    const Case cases[] = {{3.14159f, 2, 3.14f}, {-3.14159f, 2, -3.14f}, {2.999f, 2, 2.99f},
                          {2.999f, 0, 2.0f},    {-2.999f, 0, -2.0f},    {1234.5f, -2, 1200.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Extensions::Format(c.value, c.digits), c.expected, 1e-5f)
            << c.value << " to " << c.digits;
    }
}

TEST(Angles, ClampAngleTakesOffOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // An angle above 360 loses one turn and one below -360 gains one, before the bounds apply:
    // -370 becomes -10. Exactly 360 or -360 is left alone, and 800 becomes 440, not 80.
    const Case cases[] = {
        {400, 0, 90, 40},   {-370, -20, 20, -10},  {100, 0, 90, 90},
        {-30, 0, 90, 0},    {800, 0, 720, 440},  // one turn only
        {360, 0, 400, 360}, {-360, -400, 0, -360},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MathsAndPhysics::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(Angles, ClampRotationLimitsEachAxisAndLeavesWAtOne) {
    // 90 degrees about x is (sin 45, 0, 0, cos 45); a 30 degree bound keeps tan(15 degrees).
    const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0));
    const Quaternion clamped = Extensions::ClampRotation(quarterTurn, {30, 30, 30});
    // Dividing by w turns sin 45 / cos 45 into 1, which is then held to tan 15, about 0.268. The
    // result has w = 1 and is not of unit length.
    EXPECT_NEAR(clamped.x, std::tan(glm::radians(15.0f)), 1e-5f);
    EXPECT_FLOAT_EQ(clamped.y, 0);
    EXPECT_FLOAT_EQ(clamped.z, 0);
    EXPECT_FLOAT_EQ(clamped.w, 1);

    // Inside the bounds each component becomes component / w; negatives clamp to the negative bound.
    const Quaternion small = glm::angleAxis(glm::radians(-20.0f), Vector3(0, 1, 0));
    const Quaternion kept = Extensions::ClampRotation(small, {0, 45, 0});
    // The value is tan(-10 degrees), about -0.176, well inside the bound of tan 22.5, about 0.414.
    // The next call narrows the bound to tan 5, so the value is clamped.
    EXPECT_NEAR(kept.y, small.y / small.w, 1e-5f);
    EXPECT_NEAR(Extensions::ClampRotation(small, {0, 10, 0}).y, -std::tan(glm::radians(5.0f)), 1e-5f);
}

TEST(Easing, CurvesAtTheirMarks) {
    struct Case {
        const char* name;
        float (*curve)(float, bool, float);
        float x;
        bool scale;
        float expected;
    };
    // The curves work on t = x / 10 and multiply the result by 10. Unlimited, they run on past the
    // end: at x = 20, in cubic gives 2^3 * 10 = 80 and out cubic gives (1 - (-1)^3) * 10 = 20.
    // With the flag set, results stay at 10 past the end and at 0 before the start.
    const Case cases[] = {
        {"in cubic", MathsAndPhysics::EaseInCubicBlend, 5, false, 1.25f},  // 0.5^3 * 10
        {"in cubic", MathsAndPhysics::EaseInCubicBlend, 20, false, 80},
        {"in cubic", MathsAndPhysics::EaseInCubicBlend, 20, true, 10},
        {"in cubic", MathsAndPhysics::EaseInCubicBlend, -5, true, 0},
        {"out cubic", MathsAndPhysics::EaseOutCubicBlend, 5, false, 8.75f},
        {"out cubic", MathsAndPhysics::EaseOutCubicBlend, 20, false, 20},
        {"out cubic", MathsAndPhysics::EaseOutCubicBlend, 20, true, 10},
        {"in quint", MathsAndPhysics::EaseInQuintBlend, 5, false, 0.3125f},
        {"in quint", MathsAndPhysics::EaseInQuintBlend, 10, true, 10},
        {"out quint", MathsAndPhysics::EaseOutQuintBlend, 5, false, 9.6875f},
        {"out quint", MathsAndPhysics::EaseOutQuintBlend, -10, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve(c.x, c.scale, 10), c.expected) << c.name << " at " << c.x;
}

TEST(Easing, OutBackOvershootsUnlessLimited) {
    // At t = 0.75 with c1 = 1.70158: 1 + 2.70158 * (-0.25)^3 + 1.70158 * (-0.25)^2 = 1.0641366.
    EXPECT_NEAR(MathsAndPhysics::EaseOutBackBlend(7.5f, false, 10, 1), 10.641366f, 1e-4f);
    // The limit applies only once t reaches max, so the overshoot stays at t = 0.75 even when scaling.
    EXPECT_NEAR(MathsAndPhysics::EaseOutBackBlend(7.5f, true, 10, 1), 10.641366f, 1e-4f);
    // The curve still meets both ends: at t = 0 the terms are 1 - 2.70158 + 1.70158 = 0.
    EXPECT_FLOAT_EQ(MathsAndPhysics::EaseOutBackBlend(0, false, 10, 1), 0);
    EXPECT_FLOAT_EQ(MathsAndPhysics::EaseOutBackBlend(10, false, 10, 1), 10);
    // A negative overshoot scale counts as 0: c1 = 0.70158.
    EXPECT_FLOAT_EQ(MathsAndPhysics::EaseOutBackBlend(7.5f, false, 10, -3),
                    MathsAndPhysics::EaseOutBackBlend(7.5f, false, 10, 0));
    // With c1 = 0.70158 the sum is 1 + 1.70158 * (-0.25)^3 + 0.70158 * (-0.25)^2 = 1.0172616, so a
    // scale of 0 still overshoots slightly.
    EXPECT_NEAR(MathsAndPhysics::EaseOutBackBlend(7.5f, false, 10, 0), 10.172616f, 1e-4f);
    // With max 1, t = x: past the end the limit holds the result to max.
    EXPECT_FLOAT_EQ(MathsAndPhysics::EaseOutBackBlend(1.5f, true, 1, 1), 1);
    // Without the limit, t = 1.5 gives 1 + 2.70158 * 0.125 + 1.70158 * 0.25, about 1.763.
    EXPECT_GT(MathsAndPhysics::EaseOutBackBlend(1.5f, false, 1, 1), 1);
}

}  // namespace
}  // namespace crusher
