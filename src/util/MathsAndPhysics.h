#pragma once
// MathsAndPhysics: static helpers for random picks, numbers, curves and ballistic throws.
// The concepts live in their own classes; this one gathers them under the one name callers use, e.g.
// MathsAndPhysics::GetRandomElementFromList or MathsAndPhysics::BezierCurve::PointList3.

#include "util/BezierCurve.h"
#include "util/MathsAndPhysicsCurves.h"
#include "util/MathsAndPhysicsNumbers.h"
#include "util/MathsAndPhysicsRandom.h"
#include "util/MathsAndPhysicsThrows.h"

namespace crusher {

class MathsAndPhysics : public MathsAndPhysicsRandom,
                        public MathsAndPhysicsNumbers,
                        public MathsAndPhysicsCurves,
                        public MathsAndPhysicsThrows {
  public:
    MathsAndPhysics() = delete;
};

}  // namespace crusher
