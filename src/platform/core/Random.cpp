#include "core/Random.h"

namespace crusher {

namespace {
constexpr std::uint32_t kDefaultSeed = 5489u;
// Keeps the independent stream apart from the shared one for the same seed.
constexpr std::uint32_t kIndependentSalt = 0x9E3779B9u;

std::mt19937& Generator() {
    static std::mt19937 generator(kDefaultSeed);
    return generator;
}
}  // namespace

std::mt19937& Random::Independent() {
    static std::mt19937 generator(kDefaultSeed ^ kIndependentSalt);
    return generator;
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
    Independent().seed(seed ^ kIndependentSalt);
}

std::uint32_t Random::NextBits() {
    return static_cast<std::uint32_t>(Generator()());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift: unbiased enough for game picks, and the same on every platform.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace crusher
