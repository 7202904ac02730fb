/*
 * Calculate records the current children, rebuilds `transforms` from them and lets Place set
 * positions and rotations. Update calls it only when the child list differs in length, members or
 * order. Moving the target or changing `radius` therefore shows only after the next Calculate.
 */
#include "presentation/CircularPositioner.h"

#include <cmath>

#include "core/TypeRegistry.h"

namespace crusher {

void CircularPositioner::Start() {
    Calculate();
}

void CircularPositioner::Update() {
    // The engine has no children-changed notice; comparing the child list is a few pointer reads.
    const auto& children = transform().children();
    if (children.size() == seenChildren_.size() &&
        std::equal(children.begin(), children.end(), seenChildren_.begin())) {
        return;
    }
    Calculate();
}

void CircularPositioner::Calculate() {
    const auto& children = transform().children();
    // Recorded before the target is checked, so without a target Update does not retry each frame.
    // A target assigned later takes effect at the next change of children or an explicit
    // Calculate.
    seenChildren_.assign(children.begin(), children.end());
    if (!lookAtTarget) return;
    transforms.clear();
    for (Transform* child : children) transforms.emplace_back(child);
    Place();
}

void CircularPositioner::Place() {
    const std::size_t n = transforms.size();
    if (n == 0) return;
    const Vector3 target = lookAtTarget->position();
    for (std::size_t i = 0; i < n; ++i) {
        Transform* placed = transforms[i].get();
        if (!placed) continue;
        // Dividing by n rather than n - 1 keeps the last child off the first one's place: 4
        // children stand at 0, 90, 180 and 270 degrees, and with radius 30 the second is at x 0, z
        // 30.
        const float angle = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(n);
        const Vector3 position(std::cos(angle) * radius, placed->position().y, std::sin(angle) * radius);
        placed->position(position);
        const Vector3 towards = target - position;
        // Standing on the target there is no direction to face; the rotation is left alone.
        if (glm::dot(towards, towards) > 1e-12f) placed->rotation(LookRotation(towards));
    }
}

void CircularPositioner::Reflect(TypeBuilder<CircularPositioner>& type) {
    type.Field("transforms", &CircularPositioner::transforms)
        .Field("radius", &CircularPositioner::radius)
        .Field("lookAtTarget", &CircularPositioner::lookAtTarget)
        .Method("Calculate", &CircularPositioner::Calculate);
}

}  // namespace crusher
