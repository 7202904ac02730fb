#pragma once
// The tween pool of one scene. Tweens are created through the Tween factory functions (tween/Tween.h)
// and advanced by the frame loop: frame-mode tweens once per frame, physics-mode tweens once per step.

#include <cstddef>

namespace crusher {

class Scene;

enum class TweenUpdate { Frame, Physics };

class TweenEngine {
public:
    explicit TweenEngine(Scene& scene);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Advances every running tween of `mode` by the scaled or unscaled delta, as each tween asks.
    void Advance(TweenUpdate mode, float scaledDelta, float unscaledDelta);
    // Drops every tween without completing it.
    void Clear();
    std::size_t activeCount() const;

private:
    Scene& scene_;
};

}  // namespace crusher
