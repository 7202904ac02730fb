#pragma once
// Single-precision maths as the game's formulas expect it: transcendental functions are evaluated in
// double and rounded once to float, and Clamp tests the lower bound first, so reversed bounds give
// `min` or `max` instead of undefined behaviour.

#include <cmath>

namespace crusher {

class SingleMath {
  public:
    static float Pow(float base, float exponent) {
        return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
    }
    static float Atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
    static float Tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
};

}  // namespace crusher
