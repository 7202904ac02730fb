#pragma once
// Positions in concentric rings around this object's origin: index 0 is the centre, ring k holds
// k × `objectIncreaseCount` points at k × `circleRadius`. Computed whenever the behaviour is enabled, and
// optionally applied to the children in order.

#include <vector>

#include "core/Behaviour.h"
#include "core/MathTypes.h"

namespace crusher {

template <class T>
class TypeBuilder;

class RepetitiveCircularPositioner : public Behaviour {
  public:
    int objectIncreaseCount = 6;
    float circleRadius = 1.0f;
    bool randomPosition = false;
    float randomValue = 0.0f;
    bool setChildPosition = false;
    int listCount = 0;
    std::vector<Vector3> newPositions;

    void OnEnable() override;
    void CalculatePos();

    static void Reflect(TypeBuilder<RepetitiveCircularPositioner>& type);
};

}  // namespace crusher
