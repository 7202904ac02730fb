#pragma once
// Names of enumeration members, for scene files and dictionaries keyed by enum names.
// Specialise EnumTraits<E> with a constexpr array `entries` of {value, "Name"} pairs.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace crusher {

template <class E>
struct EnumTraits;  // no names for this enumeration

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::entries;
};

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [value, text] : EnumTraits<E>::entries) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// The member's name; values without a name are written as their number.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [member, text] : EnumTraits<E>::entries) {
        if (member == value) return std::string(text);
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const auto& [value, text] : EnumTraits<E>::entries) {
        if (!out.empty()) out += ", ";
        out += text;
    }
    return out;
}

}  // namespace crusher
