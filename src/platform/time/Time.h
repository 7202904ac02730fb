#pragma once
// Static facade over the active scene's clock: scaled and unscaled time, the time scale and the
// physics step length. Inside a physics step deltaTime is the step length, as physics code expects.

#include <cstdint>

namespace crusher {

class Time {
  public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void fixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    // Scales every scaled wait, tween, routine and physics step from the next frame on. Negative values are
    // refused.
    static void timeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace crusher
