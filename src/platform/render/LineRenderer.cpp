/*
 * Holds the point list of a line and works out the box around it. Points are stored exactly as
 * given; whether they are world or local positions matters only when bounds reads them, so
 * switching useWorldSpace reinterprets the list without converting it.
 */
#include "render/LineRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace crusher {

void LineRenderer::positionCount(int count) {
    const Vector3 fill = positions_.empty() ? Vector3(0.0f) : positions_.back();
    // A negative count is clamped to 0, since the cast would otherwise turn it into a huge size.
    positions_.resize(static_cast<std::size_t>(std::max(0, count)), fill);
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("LineRenderer.GetPosition: index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(positionCount() - 1));
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("LineRenderer.SetPosition: index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(positionCount() - 1));
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Bounds LineRenderer::bounds() const {
    // Without points there is no front() to start from, so the result is a box of no size at the
    // object.
    if (positions_.empty()) return {transform().position(), Vector3(0.0f)};
    const auto world = [&](const Vector3& p) { return useWorldSpace_ ? p : transform().TransformPoint(p); };
    Bounds box{world(positions_.front()), Vector3(0.0f)};
    for (const Vector3& p : positions_) box.Encapsulate(world(p));
    // Added after the transform, so the width counts in world units whatever the object's scale.
    // Widths 0.1 and 0.4 grow the box by 0.2 on every side.
    box.extents += Vector3(std::max(startWidth_, endWidth_) * 0.5f);
    return box;
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type) {
    type.Field("positions", &LineRenderer::positions_)
        .Field("startWidth", &LineRenderer::startWidth_)
        .Field("endWidth", &LineRenderer::endWidth_)
        .Field("startColor", &LineRenderer::startColor_)
        .Field("endColor", &LineRenderer::endColor_)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .Field("loop", &LineRenderer::loop_);
}

}  // namespace crusher
