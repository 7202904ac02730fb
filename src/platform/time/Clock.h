#pragma once
// The time values of one scene. Behaviours read them through the static Time facade.

#include <cstdint>

namespace crusher {

struct Clock {
    double time = 0.0;          // scaled seconds since the scene started, at the start of this frame
    double unscaledTime = 0.0;  // real seconds since the scene started, at the start of this frame
    double fixedTime = 0.0;     // scaled seconds of the physics steps taken so far
    float deltaTime = 0.0f;     // scaled length of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A frame never advances scaled time by more than this, so a stall cannot start an avalanche of steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxPhysicsStepsPerFrame = 8;
    std::int64_t frameCount = 0;
    bool inFixedTimeStep = false;
    double fixedAccumulator = 0.0;
};

}  // namespace crusher
