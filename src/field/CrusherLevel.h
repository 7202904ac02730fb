#pragma once
// The level of a crusher. XL is the highest (also named LastIndex) and never merges.

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumTraits.h"

namespace crusher {

enum class CrusherLevel { Small = 0, Middle = 1, XL = 2 };
inline constexpr CrusherLevel LastIndex = CrusherLevel::XL;

template <>
struct EnumTraits<CrusherLevel> {
    static constexpr std::array entries{std::pair{CrusherLevel::Small, std::string_view("Small")},
                                        std::pair{CrusherLevel::Middle, std::string_view("Middle")},
                                        std::pair{CrusherLevel::XL, std::string_view("XL")}};
};

}  // namespace crusher
