#pragma once
// The engine's shared random generator (seeded with --seed for reproducible runs). The mapping from raw
// bits to ranges is our own, not the standard library's distributions, so a seed gives the same draws
// on every platform.

#include <cstdint>
#include <random>

namespace crusher {

class Random {
  public:
    static void InitState(std::uint32_t seed);
    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float value();
    static std::uint32_t NextBits();
};

}  // namespace crusher
