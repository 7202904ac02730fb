/*
 * Copies the line's points at start, then runs a routine that rewrites the renderer's points from
 * that copy once a frame, one segment after another. With fewer than two points there is no
 * segment and the routine ends at once.
 */
#include "presentation/AnimateLineRendererPoints.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "render/LineRenderer.h"

namespace crusher {

void AnimateLineRendererPoints::Start() {
    lineRenderer = Ref<LineRenderer>(GetComponent<LineRenderer>());
    linePoints = lineRenderer->GetPositions();
    pointsCounts = lineRenderer->positionCount();
    StartRoutine(AnimateLine());
}

TimedRoutine AnimateLineRendererPoints::AnimateLine() {
    for (int i = 0; i + 1 < pointsCounts; ++i) {
        const float startTime = Time::time();
        const Vector3 start = linePoints[static_cast<std::size_t>(i)];
        const Vector3 end = linePoints[static_cast<std::size_t>(i) + 1];
        Vector3 pos = start;
        // The comparison is on the squared distance, so 1e-10 stands for a gap of 0.00001. Two
        // coinciding points make a segment that is passed over without using a frame.
        while (glm::dot(pos - end, pos - end) >= 1e-10f) {
            // A duration of zero or less draws the segment at once.
            const float t = animationDuration > 0.0f
                                ? std::clamp((Time::time() - startTime) / animationDuration, 0.0f, 1.0f)
                                : 1.0f;
            pos = start + (end - start) * t;
            // Moving all later points, not just the next one, keeps the rest of the line from
            // showing ahead of the tip: with 4 points and i = 1, points 2 and 3 travel together.
            for (int j = i + 1; j < pointsCounts; ++j) lineRenderer->SetPosition(j, pos);
            co_await NextFrame{};
        }
    }
}

void AnimateLineRendererPoints::Reflect(TypeBuilder<AnimateLineRendererPoints>& type) {
    type.Field("animationDuration", &AnimateLineRendererPoints::animationDuration);
}

}  // namespace crusher
