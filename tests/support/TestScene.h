#pragma once
// Test helpers: a scene that ticks in fixed frames.

#include "core/Scene.h"

namespace crusher::test {

// Runs `frames` frames of `seconds` each.
inline void RunFrames(Scene& scene, int frames, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene.Tick(seconds);
}

// Runs frames until `seconds` of real time have passed.
inline void RunFor(Scene& scene, float seconds, float frame = 1.0f / 60.0f) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    RunFrames(scene, frames, frame);
}

}  // namespace crusher::test
