#include "app/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace crusher {

WindowSize FitPortraitWindow(int usableWidth, int usableHeight) {
    constexpr double kFill = 0.9;
    constexpr WindowSize kSmallest{180, 320};
    if (usableWidth <= 0 || usableHeight <= 0) return {540, 960};
    const double height = std::min(usableHeight * kFill, usableWidth * kFill * 16.0 / 9.0);
    // Whole multiples of 9 x 16, so the shape is exact.
    const int unit = std::max(static_cast<int>(std::floor(height / 16.0)), kSmallest.height / 16);
    return {unit * 9, unit * 16};
}

}  // namespace crusher
