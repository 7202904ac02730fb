#pragma once
// Random picks of MathsAndPhysics over the engine's shared generator. The draws that repeat until they
// miss an exclusion list first make sure something can be drawn, and throw std::invalid_argument when
// every candidate is excluded instead of drawing forever.

#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <vector>

#include "core/Random.h"

namespace crusher {

class MathsAndPhysicsRandom {
  public:
    // Throws std::out_of_range for an empty list.
    template <std::equality_comparable T>
    static T GetRandomElementFromList(const std::vector<T>& list);
    // An element not in `excludedItems` (an empty list excludes nothing).
    template <std::equality_comparable T>
    static T GetRandomElementFromList(const std::vector<T>& list, const std::vector<T>& excludedItems);
    // `count` draws in blocks of the list's size; inside a block nothing repeats, and nothing in
    // `excludedItems` is ever drawn. std::invalid_argument when a block cannot be filled that way.
    template <std::equality_comparable T>
    static std::vector<T> GetRandomElementsFromList(const std::vector<T>& list, int count,
                                                    const std::vector<T>& excludedItems = {});

    // Uniform in [min, max], or [min, max) without `maxIncluded`; an empty range gives `min`.
    static int GenerateRandomInteger(int min, int max, bool maxIncluded,
                                     const std::vector<int>& excludedIntegers = {});
    // `count` distinct integers of [min, max) in the order drawn; std::invalid_argument when the range
    // has fewer than `count`.
    static std::vector<int> GenerateRandomUniqueIntegers(int min, int max, int count);

  private:
    template <class T>
    static const T& Draw(const std::vector<T>& list) {
        return list.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size()))));
    }
    template <class T>
    static bool Contains(const std::vector<T>& list, const T& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

template <std::equality_comparable T>
T MathsAndPhysicsRandom::GetRandomElementFromList(const std::vector<T>& list) {
    return Draw(list);
}

template <std::equality_comparable T>
T MathsAndPhysicsRandom::GetRandomElementFromList(const std::vector<T>& list,
                                                  const std::vector<T>& excludedItems) {
    const T* item = &Draw(list);
    if (!Contains(excludedItems, *item)) return *item;
    const bool anyLeft = std::any_of(list.begin(), list.end(),
                                     [&](const T& candidate) { return !Contains(excludedItems, candidate); });
    if (!anyLeft)
        throw std::invalid_argument("GetRandomElementFromList: every element of the list is excluded");
    while (Contains(excludedItems, *item)) item = &Draw(list);
    return *item;
}

template <std::equality_comparable T>
std::vector<T> MathsAndPhysicsRandom::GetRandomElementsFromList(const std::vector<T>& list, int count,
                                                                const std::vector<T>& excludedItems) {
    std::vector<T> result;
    if (count <= 0) return result;
    if (list.empty()) throw std::out_of_range("GetRandomElementsFromList: the list is empty");
    // Each block of the list's size draws distinct values outside the exclusions; make sure there are
    // enough of them (duplicates in the list count once).
    std::vector<T> candidates;
    for (const T& item : list) {
        if (!Contains(excludedItems, item) && !Contains(candidates, item)) candidates.push_back(item);
    }
    if (candidates.size() < std::min(list.size(), static_cast<std::size_t>(count))) {
        throw std::invalid_argument(
            "GetRandomElementsFromList: the exclusions leave fewer distinct elements than "
            "one block of draws needs");
    }
    result.reserve(static_cast<std::size_t>(count));
    std::vector<T> exclusions;
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) % list.size() == 0) exclusions = excludedItems;
        result.push_back(GetRandomElementFromList(list, exclusions));
        exclusions.push_back(result.back());
    }
    return result;
}

}  // namespace crusher
