#pragma once
// One finger on the screen, as a frame sees it.

#include "core/MathTypes.h"

namespace crusher {

// Began: touched down this frame. Moved / Stationary: held, moved or not since the last frame.
// Ended: lifted this frame. Canceled: taken away by the system (a call came in); no click follows.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Screen pixels from the lower-left corner.
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace crusher
