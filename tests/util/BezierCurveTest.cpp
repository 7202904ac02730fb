/*
 * Pins down how BezierCurve samples curves through its two PointList3 overloads. A float argument
 * is a step in t and an int argument is a number of samples, so the literal's type picks the
 * behaviour. The tests compare samples with curves worked out by hand, then cover the control
 * point limit, its log line and the refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "io/Log.h"
#include "util/MathsAndPhysics.h"

namespace crusher {
namespace {

using BezierCurve = MathsAndPhysics::BezierCurve;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The quadratic through (0,0,0), (1,2,0), (2,0,4): (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2.
Vector3 Quadratic(float t) {
    // With p0 at the origin the terms shorten: x = 2t(1-t) + 2t^2 = 2t, y = 4t(1-t) and z = 4t^2.
    return {2 * t, 4 * t * (1 - t), 4 * t * t};
}

TEST(BezierCurve, FactorialTableHoldsTheNearestFloats) {
    EXPECT_EQ(BezierCurve::Factorial[0], 1.0f);
    EXPECT_EQ(BezierCurve::Factorial[1], 1.0f);
    EXPECT_EQ(BezierCurve::Factorial[5], 120.0f);
    EXPECT_EQ(BezierCurve::Factorial[10], 3628800.0f);
    // 16! needs more bits than a float holds, so the exact value is cast to its nearest float. 10!
    // is below 2^24 and is exact.
    EXPECT_EQ(BezierCurve::Factorial[16], static_cast<float>(20922789888000.0));
}

TEST(BezierCurve, SamplingByInterval) {
    std::vector<Vector3> segment{{0, 0, 0}, {2, 4, -6}};
    const auto halves = BezierCurve::PointList3(segment, 0.5f);
    ASSERT_EQ(halves.size(), 3u);
    ExpectNear(halves[0], {0, 0, 0}, "start");
    ExpectNear(halves[1], {1, 2, -3}, "midpoint");
    ExpectNear(halves[2], {2, 4, -6}, "end");

    // An interval that does not divide 1 runs one sample past the end: t = 0, .3, .6, .9, 1.2.
    const auto thirds = BezierCurve::PointList3(segment, 0.3f);
    ASSERT_EQ(thirds.size(), 5u);
    // Past t = 1 the segment is extrapolated, not clamped: 1.2 * (2, 4, -6).
    ExpectNear(thirds[4], {2.4f, 4.8f, -7.2f}, "t = 1.2");

    std::vector<Vector3> quadratic{{0, 0, 0}, {1, 2, 0}, {2, 0, 4}};
    const auto tenths = BezierCurve::PointList3(quadratic, 0.1f);
    // Ten steps make eleven samples, as both ends are included.
    ASSERT_EQ(tenths.size(), 11u);
    for (std::size_t i = 0; i < tenths.size(); ++i) ExpectNear(tenths[i], Quadratic(0.1f * i), "tenth");
}

TEST(BezierCurve, SamplingByCountLeavesOutTheEndPoint) {
    std::vector<Vector3> quadratic{{0, 0, 0}, {1, 2, 0}, {2, 0, 4}};
    // The int overload samples t = 0, 0.25, 0.5 and 0.75, without t = 1.
    const auto quarters = BezierCurve::PointList3(quadratic, 4);
    ASSERT_EQ(quarters.size(), 4u);
    for (std::size_t i = 0; i < quarters.size(); ++i)
        ExpectNear(quarters[i], Quadratic(0.25f * i), "quarter");

    // Summing 1/12 twelve times stays a hair below 1; that sample would repeat the end point.
    for (int count : {1, 3, 12, 19, 100}) {
        const auto points = BezierCurve::PointList3(quadratic, count);
        EXPECT_EQ(points.size(), static_cast<std::size_t>(count));
        // Even for 100 samples the last one, at t = 0.99, lies about 0.09 from the end, far above
        // this bound.
        EXPECT_GT(glm::distance(points.back(), quadratic.back()), 1e-3f) << count;
    }
}

// Twenty points are cut to sixteen, in the caller's own vector, while seventeen pass untouched and
// log nothing. Evenly spaced points make x = degree * t, so the sampled x reveals how many points
// were used.
TEST(BezierCurve, LongListsAreCutToSixteenPointsWithALogLine) {
    const std::string message =
        "You have used more than 16 control points. The maximum control points allowed is 16.";
    // Points on a line, x = index: a curve of degree n runs from 0 to n.
    const auto line = [](int count) {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i) points.emplace_back(static_cast<float>(i), 0, 0);
        return points;
    };
    {
        LogCapture log;
        auto twenty = line(20);
        // A step of 1 samples t = 0 and t = 1, so the second x equals the degree.
        const auto points = BezierCurve::PointList3(twenty, 1.0f);
        EXPECT_EQ(twenty.size(), 16u) << "the caller's list is shortened";
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[1].x, 15.0f, 1e-3f) << "degree 15";
        EXPECT_EQ(log.infos(), std::vector<std::string>{message});
        EXPECT_TRUE(log.errors().empty());
    }
    {
        LogCapture log;
        auto seventeen = line(17);
        // Two samples fall at t = 0 and t = 0.5, hence 16 * 0.5 = 8.
        const auto points = BezierCurve::PointList3(seventeen, 2);
        EXPECT_EQ(seventeen.size(), 17u);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[1].x, 8.0f, 1e-3f) << "degree 16, halfway";
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(BezierCurve, SamplingThatWouldNeverEndIsRefused) {
    std::vector<Vector3> points{{0, 0, 0}, {1, 1, 1}};
    // Zero and negative steps never reach 1, and 1e-9 is so small that adding it to a float t soon
    // changes nothing. NaN and infinity are refused as well.
    for (float interval : {0.0f, -0.5f, std::nanf(""), INFINITY, 1e-9f}) {
        EXPECT_THROW(BezierCurve::PointList3(points, interval), std::invalid_argument) << interval;
    }
    for (int count : {0, -3})
        EXPECT_THROW(BezierCurve::PointList3(points, count), std::invalid_argument) << count;
}

}  // namespace
}  // namespace crusher
