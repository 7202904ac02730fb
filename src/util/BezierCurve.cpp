/*
 * Both PointList3 overloads check their argument, let Shorten trim the caller's list and then
 * sample PointAt at growing t. PointAt sums the control points weighted by Bernstein, whose
 * binomial coefficients come from the Factorial table. That table ends at 16!, so Shorten has to
 * run before any point is computed.
 */
#include "util/BezierCurve.h"

#include <cmath>
#include <stdexcept>

#include "io/Log.h"
#include "util/SingleMath.h"

namespace crusher {

using BezierCurve = MathsAndPhysicsCurves::BezierCurve;

std::vector<Vector3> BezierCurve::PointList3(std::vector<Vector3>& controlPoints, float interval) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(interval > 0.0f) || !std::isfinite(interval)) {
        throw std::invalid_argument("PointList3: the interval must be a positive number");
    }
    // With an interval of 0.25 the limit is 1.2499, giving five samples from 0 to 1. With 0.3 it
    // is 1.2999, and the last sample lies at about 1.2.
    const float last = 1.0f + interval - 0.0001f;
    // Count first: a step below half a float step of t would never reach the end.
    std::size_t count = 0;
    // Makes the same additions as the sampling loop, so the count suits reserve, and a refused
    // interval throws before the caller's list is touched.
    for (float t = 0.0f; t <= last; ++count) {
        const float next = t + interval;
        if (next == t) throw std::invalid_argument("PointList3: the interval is too small to sample with");
        t = next;
    }

    Shorten(controlPoints);
    std::vector<Vector3> points;
    points.reserve(count);
    for (float t = 0.0f; t <= last; t += interval) points.push_back(PointAt(controlPoints, t));
    return points;
}

std::vector<Vector3> BezierCurve::PointList3(std::vector<Vector3>& controlPoints, int pointsCount) {
    if (pointsCount < 1) throw std::invalid_argument("PointList3: at least one point must be asked for");
    Shorten(controlPoints);
    const float step = 1.0f / static_cast<float>(pointsCount);
    const auto wanted = static_cast<std::size_t>(pointsCount);
    std::vector<Vector3> points;
    points.reserve(wanted);
    // Repeated addition can leave t a hair below 1 after the last step; that sample would be the end
    // point again, so the count bounds the loop as well.
    for (float t = 0.0f; t < 1.0f && points.size() < wanted; t += step)
        points.push_back(PointAt(controlPoints, t));
    return points;
}

void BezierCurve::Shorten(std::vector<Vector3>& controlPoints) {
    // 17 points are degree 16, the last the Factorial table can serve.
    if (controlPoints.size() <= 17) return;
    Log::Info("You have used more than 16 control points. The maximum control points allowed is 16.");
    controlPoints.resize(16);
}

// An empty list gives n = -1, so the loop is skipped and the result is the origin.
Vector3 BezierCurve::PointAt(const std::vector<Vector3>& controlPoints, float t) {
    const int n = static_cast<int>(controlPoints.size()) - 1;
    Vector3 point(0.0f);
    for (int i = 0; i <= n; ++i) {
        const float weight = Bernstein(n, i, t);
        const Vector3& control = controlPoints[static_cast<std::size_t>(i)];
        point.x += weight * control.x;
        point.y += weight * control.y;
        point.z += weight * control.z;
    }
    return point;
}

// At t = 0 only the first control point should count and at t = 1 only the last, which relies on
// Pow(0, 0) being 1.
float BezierCurve::Bernstein(int n, int i, float t) {
    return SingleMath::Pow(1.0f - t, static_cast<float>(n - i)) *
           (SingleMath::Pow(t, static_cast<float>(i)) * Binomial(n, i));
}

// For n = 4 and i = 2 this is 24 / (2 * 2) = 6.
float BezierCurve::Binomial(int n, int i) {
    const auto at = [](int k) { return Factorial[static_cast<std::size_t>(k)]; };
    return at(n) / (at(i) * at(n - i));
}

}  // namespace crusher
