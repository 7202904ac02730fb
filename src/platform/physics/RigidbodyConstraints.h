/*
 * Holds six axis locks as bits of one int, with operators that keep combined values in the enum
 * type. The entries table gives the spellings for name lookup, and the Codec parses JSON through
 * ParseRigidbodyConstraints first, then assigns the finished value in Apply.
 */
#pragma once
// Axes along which a rigid body may not move or about which it may not turn (world axes). Files give
// the value as a member name, a list of names (combined) or the number.

#include <array>
#include <utility>

#include "core/FieldCodec.h"

namespace crusher {

// Flags start at bit 1, so FreezePosition is 14, FreezeRotation 112 and FreezeAll 126. Files may
// store these numbers, so renumbering a flag changes what such files mean.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    // The mask drops bits outside the flags: ~FreezePositionX becomes 124 rather than -3, a valid
    // combination.
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// Whether every axis of `flags` is frozen in `constraints`.
constexpr bool HasAll(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    // Comparing with flags demands all of its bits: FreezePositionX alone fails against
    // FreezePosition, as 2 is not 14. Passing None as flags gives true.
    return (constraints & flags) == flags;
}

template <>
struct EnumTraits<RigidbodyConstraints> {
    using C = RigidbodyConstraints;
    // The array size is written by hand, so a new name needs both an entry and a larger count.
    static constexpr std::array<std::pair<C, const char*>, 10> entries{{
        {C::None, "None"},
        {C::FreezePositionX, "FreezePositionX"},
        {C::FreezePositionY, "FreezePositionY"},
        {C::FreezePositionZ, "FreezePositionZ"},
        {C::FreezeRotationX, "FreezeRotationX"},
        {C::FreezeRotationY, "FreezeRotationY"},
        {C::FreezeRotationZ, "FreezeRotationZ"},
        {C::FreezePosition, "FreezePosition"},
        {C::FreezeRotation, "FreezeRotation"},
        {C::FreezeAll, "FreezeAll"},
    }};
};

RigidbodyConstraints ParseRigidbodyConstraints(const Json& json, LoadContext& context);

template <>
struct Codec<RigidbodyConstraints> {
    using Prepared = RigidbodyConstraints;
    static Prepared Parse(const Json& json, LoadContext& context) {
        return ParseRigidbodyConstraints(json, context);
    }
    static void Apply(RigidbodyConstraints& out, const Prepared& value, const BuildContext&) { out = value; }
};

}  // namespace crusher
