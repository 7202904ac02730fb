/*
 * Gives upgradable properties twelve ordered levels, a text name for each, and a step from one to
 * the next. LevelTable uses the levels as keys for values and prices.
 */
#pragma once
// The level of an upgradable property: Level1 to Level12.

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumTraits.h"

namespace crusher {

enum class LevelEnum {
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
    Level9,
    Level10,
    Level11,
    Level12
};

// A new level needs an entry here as well as an enumerator, since the names are listed by hand.
template <>
struct EnumTraits<LevelEnum> {
    static constexpr std::array entries{
        std::pair{LevelEnum::Level1, std::string_view("Level1")},
        std::pair{LevelEnum::Level2, std::string_view("Level2")},
        std::pair{LevelEnum::Level3, std::string_view("Level3")},
        std::pair{LevelEnum::Level4, std::string_view("Level4")},
        std::pair{LevelEnum::Level5, std::string_view("Level5")},
        std::pair{LevelEnum::Level6, std::string_view("Level6")},
        std::pair{LevelEnum::Level7, std::string_view("Level7")},
        std::pair{LevelEnum::Level8, std::string_view("Level8")},
        std::pair{LevelEnum::Level9, std::string_view("Level9")},
        std::pair{LevelEnum::Level10, std::string_view("Level10")},
        std::pair{LevelEnum::Level11, std::string_view("Level11")},
        std::pair{LevelEnum::Level12, std::string_view("Level12")},
    };
};

// Relies on the enumerators being consecutive from 0: Level3 is 2, so the result is 3, which is
// Level4.
inline LevelEnum NextLevel(LevelEnum level) {
    return static_cast<LevelEnum>(static_cast<int>(level) + 1);
}

}  // namespace crusher
