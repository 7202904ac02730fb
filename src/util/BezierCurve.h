#pragma once
// Points of a Bezier curve of up to 17 control points, summed through Bernstein polynomials in single
// precision.

#include <array>
#include <vector>

#include "core/MathTypes.h"
#include "util/MathsAndPhysicsCurves.h"

namespace crusher {

class MathsAndPhysicsCurves::BezierCurve {
  public:
    // n! for n = 0 to 16, each the nearest float.
    static constexpr std::array<float, 17> Factorial = [] {
        std::array<float, 17> table{};
        double product = 1.0;
        for (std::size_t n = 0; n < table.size(); ++n) {
            if (n > 0) product *= static_cast<double>(n);
            table[n] = static_cast<float>(product);
        }
        return table;
    }();

    // Samples at t = 0, interval, 2 * interval, ... while t <= 1 + interval - 0.0001, so an interval
    // that does not divide 1 ends past 1. Throws std::invalid_argument for an interval that is not a
    // positive number or too small to move t on.
    static std::vector<Vector3> PointList3(std::vector<Vector3>& controlPoints, float interval);
    // `pointsCount` samples from t = 0 in steps of 1 / pointsCount, the end point excluded. Throws
    // std::invalid_argument when pointsCount < 1.
    static std::vector<Vector3> PointList3(std::vector<Vector3>& controlPoints, int pointsCount);

  private:
    // More than 17 points are cut to the first 16, in the caller's list, with a line in the log.
    static void Shorten(std::vector<Vector3>& controlPoints);
    static Vector3 PointAt(const std::vector<Vector3>& controlPoints, float t);
    static float Bernstein(int n, int i, float t);
    static float Binomial(int n, int i);
};

}  // namespace crusher
