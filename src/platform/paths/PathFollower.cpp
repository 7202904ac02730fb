/*
 * Advances a travelled distance each physics step and places the object on the curve there;
 * Place() does only the placing.
 */
#include "paths/PathFollower.h"

#include "core/Transform.h"
#include "time/Time.h"

namespace crusher {

void PathFollower::FixedUpdate() {
    const BezierPath& curve = pathCreator->path();
    distanceTravelled += speed * Time::fixedDeltaTime();
    if (curve.length() > 0.0f) {
        // PointAtTime() multiplies by the length again, so a value above 1 wraps on a closed path.
        const float t = distanceTravelled / curve.length();
        transform().SetPositionAndRotation(curve.PointAtTime(t), curve.RotationAtTime(t));
    }
    // Runs after placing, so the restart from 0 shows in the next step.
    if (distanceTravelled >= curve.length()) distanceTravelled = 0.0f;
}

void PathFollower::Place() {
    const BezierPath& curve = pathCreator->path();
    transform().SetPositionAndRotation(curve.PointAtDistance(distanceTravelled),
                                       curve.RotationAtDistance(distanceTravelled));
}

void PathFollower::Reflect(TypeBuilder<PathFollower>& type) {
    type.Field("pathCreator", &PathFollower::pathCreator)
        .Field("speed", &PathFollower::speed)
        .Field("distanceTravelled", &PathFollower::distanceTravelled)
        .Field("startDistance", &PathFollower::startDistance);
}

}  // namespace crusher
