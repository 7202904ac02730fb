#pragma once
// Shows the ballistic path a launch velocity would follow from this object, as a line through the
// integrated points, while the debug overlay is on. With the overlay off it does nothing each frame.

#include <vector>

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class LineRenderer;

class TrajectoryPreview : public Behaviour {
  public:
    int PointsNum = 50;
    Vector3 initialVelocity{20.0f, 20.0f, 0.0f};
    Vector3 acceleration{0.0f, -9.8f, 0.0f};
    float dt = 0.016f;

    // The points the preview marks, from `origin`, by explicit Euler steps of `dt`.
    std::vector<Vector3> Points(const Vector3& origin) const;

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<TrajectoryPreview>& type);

  private:
    Ref<LineRenderer> line_;
};

}  // namespace crusher
