/*
 * Walks the indices from 0 to `listCount` in one pass, carrying the current ring and the place
 * within it, and turns each index into a point at height 0. OnEnable and the reflected
 * CalculatePos both rebuild `newPositions` from empty, so repeated calls do not pile up points.
 * With `randomPosition` on, a rebuild draws fresh offsets.
 */
#include "presentation/RepetitiveCircularPositioner.h"

#include <cmath>

#include "core/Random.h"
#include "core/TypeRegistry.h"

namespace crusher {

void RepetitiveCircularPositioner::OnEnable() {
    CalculatePos();
}

void RepetitiveCircularPositioner::CalculatePos() {
    newPositions.clear();
    int ring = 0;
    int ringSize = 1;
    int nextRingStart = 1;
    int posInRing = 0;
    float ringRadius = 0.0f;
    const auto& children = transform().children();
    for (int index = 0; index < listCount; ++index) {
        // With `objectIncreaseCount` at 6, ring 1 takes indices 1 to 6 and ring 2 takes 7 to 18,
        // so the next start moves from 1 to 7 to 19. Index 8 is the second point of ring 2, at 2π
        // / 12, or 30 degrees.
        if (index == nextRingStart) {
            ++ring;
            ringSize = objectIncreaseCount * ring;
            nextRingStart += ringSize;
            posInRing = 0;
            ringRadius = circleRadius * static_cast<float>(ring);
        }
        // A count below one would leave every later index in a ring of no size.
        const float angle =
            static_cast<float>(posInRing) * 2.0f * kPi / static_cast<float>(std::max(ringSize, 1));
        float x = ringRadius * std::cos(angle);
        float z = ringRadius * std::sin(angle);
        if (randomPosition) {
            const float a = Random::Range(-randomValue, randomValue);
            const float b = Random::Range(-randomValue, randomValue);
            x += a;
            z += b;
        }
        // `listCount` may exceed the number of children; the extra points still go into
        // `newPositions`.
        if (setChildPosition && static_cast<std::size_t>(index) < children.size())
            children[static_cast<std::size_t>(index)]->position(Vector3(x, 0.0f, z));
        newPositions.emplace_back(x, 0.0f, z);
        ++posInRing;
    }
}

void RepetitiveCircularPositioner::Reflect(TypeBuilder<RepetitiveCircularPositioner>& type) {
    type.Field("objectIncreaseCount", &RepetitiveCircularPositioner::objectIncreaseCount)
        .Field("circleRadius", &RepetitiveCircularPositioner::circleRadius)
        .Field("randomPosition", &RepetitiveCircularPositioner::randomPosition)
        .Field("randomValue", &RepetitiveCircularPositioner::randomValue)
        .Field("setChildPosition", &RepetitiveCircularPositioner::setChildPosition)
        .Field("listCount", &RepetitiveCircularPositioner::listCount)
        .Method("CalculatePos", &RepetitiveCircularPositioner::CalculatePos);
}

}  // namespace crusher
