#pragma once
// Draws its polyline progressively from the first point: each segment grows over `animationDuration`
// seconds, the points not yet drawn gathered at the moving tip.

#include <vector>

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class LineRenderer;

class AnimateLineRendererPoints : public Behaviour {
  public:
    float animationDuration = 1.0f;
    Ref<LineRenderer> lineRenderer;
    std::vector<Vector3> linePoints;
    int pointsCounts = 0;

    void Start() override;

    static void Reflect(TypeBuilder<AnimateLineRendererPoints>& type);

  private:
    TimedRoutine AnimateLine();
};

}  // namespace crusher
