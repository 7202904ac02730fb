#pragma once
// Ballistic throws in single precision, with y up and `gravity` a negative number along y. A throw
// rises `topHeight` above its start and falls onto the target's height; a target above the top has no
// fall time and gives NaN, so callers pick a top at least as high as the target.

#include "core/MathTypes.h"

namespace crusher {

class MathsAndPhysicsThrows {
  public:
    // The launch velocity (0, v, dz / T) in the y-z plane, with v = sqrt(-2 g h) and
    // T = sqrt(-2 h / g) + sqrt(2 (dy - h) / g).
    static Vector3 GetThrowForceFromAtoB(const Vector3& startPos, const Vector3& endPos, float topHeight,
                                         float gravity);
    // The same with the x speed too: (dx / T, v, dz / T).
    static Vector3 Get3DThrowForceFromAtoB(const Vector3& startPos, const Vector3& endPos, float topHeight,
                                           float gravity);
    // Where a y-z throw lands `relativeHeight` above (or below) its start; throwForce.x is not used.
    static Vector3 GetTargetPosFromThrowForce(const Vector3& startPos, const Vector3& throwForce,
                                              float relativeHeight, float gravity);

  private:
    // The upward speed that reaches `height`, and the time to the top plus the fall to `dy`.
    static float LaunchSpeed(float height, float gravity);
    static float FlightTime(float height, float dy, float gravity);
};

}  // namespace crusher
