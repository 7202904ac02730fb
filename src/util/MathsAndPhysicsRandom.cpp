/*
 * Draws random integers that avoid a list of exclusions, by drawing again until one fits. Before
 * any repeat it checks that a permitted value exists, which is what lets the loop end. The unique
 * draw builds on the single one, feeding it the results so far as exclusions.
 */
#include "util/MathsAndPhysicsRandom.h"

#include <climits>
#include <cstdint>
#include <string>

namespace crusher {

int MathsAndPhysicsRandom::GenerateRandomInteger(int min, int max, bool maxIncluded,
                                                 const std::vector<int>& excludedIntegers) {
    // max + 1 below would overflow an int at INT_MAX.
    if (maxIncluded && max == INT_MAX) {
        throw std::invalid_argument("GenerateRandomInteger: an included maximum must be below INT_MAX");
    }
    const int end = maxIncluded ? max + 1 : max;
    int value = Random::Range(min, end);
    if (!Contains(excludedIntegers, value)) return value;

    // The range holds end - min values (just `min` when empty); refuse when the exclusions cover them all.
    std::vector<int> excludedInRange;
    for (int excluded : excludedIntegers) {
        const bool inRange = end > min ? excluded >= min && excluded < end : excluded == min;
        if (inRange) excludedInRange.push_back(excluded);
    }
    // Sorting puts equal values side by side for std::unique, so repeats count once: exclusions 1,
    // 1, 7 on [0, 3) rule out one value of three.
    std::sort(excludedInRange.begin(), excludedInRange.end());
    excludedInRange.erase(std::unique(excludedInRange.begin(), excludedInRange.end()), excludedInRange.end());
    // Widened first, because end - min can exceed an int when min is very negative.
    const std::int64_t size = end > min ? static_cast<std::int64_t>(end) - min : 1;
    if (static_cast<std::int64_t>(excludedInRange.size()) >= size) {
        throw std::invalid_argument("GenerateRandomInteger: every integer of the range is excluded");
    }
    while (Contains(excludedIntegers, value)) value = Random::Range(min, end);
    return value;
}

std::vector<int> MathsAndPhysicsRandom::GenerateRandomUniqueIntegers(int min, int max, int count) {
    std::vector<int> result;
    if (count <= 0) return result;
    if (static_cast<std::int64_t>(max) - min < count) {
        throw std::invalid_argument("GenerateRandomUniqueIntegers: the range holds fewer than " +
                                    std::to_string(count) + " integers");
    }
    result.reserve(static_cast<std::size_t>(count));
    // Draw i excludes i distinct values, fewer than the range holds, so a permitted one remains.
    // Redraws grow more frequent as the range fills up.
    for (int i = 0; i < count; ++i) result.push_back(GenerateRandomInteger(min, max, false, result));
    return result;
}

}  // namespace crusher
