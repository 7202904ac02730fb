/*
 * While debug drawing is on, LateUpdate recomputes the path from the object's current position and
 * hands it to a line renderer. The line is created on first use and kept in `line_`; after that it
 * is switched on and off, not rebuilt. OnDisable hides it, because LateUpdate no longer runs to do
 * so.
 */
#include "presentation/TrajectoryPreview.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "presentation/DebugDrawing.h"
#include "render/LineRenderer.h"

namespace crusher {

std::vector<Vector3> TrajectoryPreview::Points(const Vector3& origin) const {
    std::vector<Vector3> points;
    if (PointsNum <= 0) return points;
    points.reserve(static_cast<std::size_t>(PointsNum));
    Vector3 p = origin;
    Vector3 v = initialVelocity;
    for (int i = 0; i < PointsNum; ++i) {
        // Velocity steps before position, so the first point is already one step from the origin:
        // with the defaults, v.y becomes 19.8432 and p moves by about (0.32, 0.317, 0).
        v += acceleration * dt;
        p += v * dt;
        points.push_back(p);
    }
    return points;
}

void TrajectoryPreview::LateUpdate() {
    if (!DebugDrawing::enabled()) {
        if (LineRenderer* line = line_.get(); line && line->sceneObject().activeSelf())
            line->sceneObject().SetActive(false);
        return;
    }
    if (!line_) {
        SceneObject& holder = scene().CreateObject("TrajectoryPreviewLine", &transform());
        LineRenderer& line = holder.AddComponent<LineRenderer>();
        line.widthMultiplier(0.1f);
        line.material(std::make_shared<Material>("Unlit/Color"));
        line_ = Ref<LineRenderer>(line);
    }
    line_->sceneObject().SetActive(true);
    line_->SetPositions(Points(transform().position()));
}

void TrajectoryPreview::OnDisable() {
    if (LineRenderer* line = line_.get()) line->sceneObject().SetActive(false);
}

void TrajectoryPreview::Reflect(TypeBuilder<TrajectoryPreview>& type) {
    type.Field("PointsNum", &TrajectoryPreview::PointsNum)
        .Field("initialVelocity", &TrajectoryPreview::initialVelocity)
        .Field("acceleration", &TrajectoryPreview::acceleration)
        .Field("dt", &TrajectoryPreview::dt);
}

}  // namespace crusher
