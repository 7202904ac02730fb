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
    // A second generator, seeded by InitState along with the shared one, for draws that must not shift
    // the shared sequence (and so the rest of a seeded run).
    static std::mt19937& Independent();
};

}  // namespace crusher
