#pragma once
// List, dictionary, text and enumeration helpers of Extensions. Random picks use the engine's shared
// generator, so a run's seed fixes them; Shuffle alone uses the engine's independent generator, which
// the seed fixes too but which leaves the shared sequence alone.

#include <concepts>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumTraits.h"
#include "core/Random.h"

namespace crusher {

class ExtensionsCollections {
  public:
    // Throws std::out_of_range for an empty list.
    template <class T>
    static T RandomItem(const std::vector<T>& list);
    // Throws std::out_of_range for an empty list, which is then left as it was.
    template <class T>
    static T RemoveRandom(std::vector<T>& list);
    // Fisher-Yates from the end, on the engine's independent generator: each call gives a new order, the
    // shared generator is left untouched, and a seeded run shuffles the same way every time.
    template <class T>
    static void Shuffle(std::vector<T>& list);

    // The pair of `key` and its value; a missing key throws as the dictionary's at() does.
    template <class Map>
    static std::pair<typename Map::key_type, typename Map::mapped_type> GetPair(
        const Map& dictionary, const typename Map::key_type& key);
    template <class K, class V>
    static void Deconstruct(const std::pair<K, V>& pair, std::remove_const_t<K>& key, V& value);

    // A null pointer stands for "no text".
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    // Members compare by name, so equal names of different enumerations match.
    template <NamedEnum E, NamedEnum... Es>
    static bool OrCheck(E value, Es... values) {
        const std::string name = EnumName(value);
        return ((EnumName(values) == name) || ...);
    }
    // True for no values.
    template <NamedEnum E, NamedEnum... Es>
    static bool AndCheck(E value, Es... values) {
        const std::string name = EnumName(value);
        return ((EnumName(values) == name) && ...);
    }

  private:
    // Uniform integer in [0, n) from `generator`, mapped as the shared generator maps its bits.
    static std::size_t Below(std::mt19937& generator, std::size_t n) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(generator()) * n) >> 32);
    }
};

template <class T>
T ExtensionsCollections::RandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

template <class T>
T ExtensionsCollections::RemoveRandom(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
    const auto index = static_cast<std::ptrdiff_t>(Random::Range(0, static_cast<int>(list.size())));
    T item = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return item;
}

template <class T>
void ExtensionsCollections::Shuffle(std::vector<T>& list) {
    std::mt19937& generator = Random::Independent();
    for (std::size_t n = list.size(); n > 1;) {
        const std::size_t j = Below(generator, n);
        --n;
        using std::swap;
        swap(list[j], list[n]);
    }
}

template <class Map>
std::pair<typename Map::key_type, typename Map::mapped_type> ExtensionsCollections::GetPair(
    const Map& dictionary, const typename Map::key_type& key) {
    return {key, dictionary.at(key)};
}

template <class K, class V>
void ExtensionsCollections::Deconstruct(const std::pair<K, V>& pair, std::remove_const_t<K>& key, V& value) {
    key = pair.first;
    value = pair.second;
}

}  // namespace crusher
