#pragma once
// A swipe's direction, and the eight reference vectors it is classified against (x right, y up, as
// screen pixels run). The diagonals are deliberately not normalised: their dot products are larger,
// which, tested after the axes, gives each diagonal the 40° between two axis sectors.

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumTraits.h"
#include "core/MathTypes.h"

namespace crusher {

enum class Swipe {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8
};

struct CardinalDirection {
    static inline const Vector2 Up{0.0f, 1.0f};
    static inline const Vector2 Down{0.0f, -1.0f};
    static inline const Vector2 Right{1.0f, 0.0f};
    static inline const Vector2 Left{-1.0f, 0.0f};
    static inline const Vector2 UpRight{1.0f, 1.0f};
    static inline const Vector2 UpLeft{-1.0f, 1.0f};
    static inline const Vector2 DownRight{1.0f, -1.0f};
    static inline const Vector2 DownLeft{-1.0f, -1.0f};
};

template <>
struct EnumTraits<Swipe> {
    static constexpr std::array<std::pair<Swipe, std::string_view>, 9> entries{{
        {Swipe::None, "None"},
        {Swipe::Up, "Up"},
        {Swipe::Down, "Down"},
        {Swipe::Left, "Left"},
        {Swipe::Right, "Right"},
        {Swipe::UpLeft, "UpLeft"},
        {Swipe::UpRight, "UpRight"},
        {Swipe::DownLeft, "DownLeft"},
        {Swipe::DownRight, "DownRight"},
    }};
};

}  // namespace crusher
