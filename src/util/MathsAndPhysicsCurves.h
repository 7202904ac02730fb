#pragma once
// Easing curves of MathsAndPhysics, scaled to a full scale `max`, and the Bezier sampler.
// With t = x / max; `scale` limits the result to [0, max].

namespace crusher {

class MathsAndPhysicsCurves {
  public:
    class BezierCurve;  // util/BezierCurve.h

    static float EaseInCubicBlend(float x, bool scale, float max);
    static float EaseOutCubicBlend(float x, bool scale, float max);
    static float EaseInQuintBlend(float x, bool scale, float max);
    static float EaseOutQuintBlend(float x, bool scale, float max);
    // Ease-out-back with overshoot constant max(outValueScale, 0) + 0.70158 (1 gives the usual 1.70158).
    // The overshoot is kept unless `scale` is set and t >= max.
    static float EaseOutBackBlend(float x, bool scale, float max, int outValueScale);
};

}  // namespace crusher
