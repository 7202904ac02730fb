/*
 * Runs work that outlasts the call that started it: a tweened move along a curve, a delayed action
 * and two routines in sequence. The move creates a carrier object that holds the curve and owns
 * the tween, and its callbacks reach scene objects through references that are checked on each
 * use. The delay and the chaining are coroutines that keep their arguments in their own frames.
 * Measuring a navigation path is a plain calculation on the agent's current corners.
 */
#include "util/ExtensionsMotion.h"

#include <stdexcept>

#include "core/Ref.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "paths/NavMeshAgent.h"
#include "paths/Path.h"
#include "tween/Tween.h"

namespace crusher {

namespace {

constexpr float kPathControlLength = 0.04f;
constexpr float kPathNormalsAngle = 90.0f;
constexpr float kPathLinger = 0.2f;

// Takes the action by value because the coroutine resumes after the caller has returned; a
// reference would dangle by then.
AsyncRoutine CallAfterRealtime(std::function<void()> source, float delay) {
    co_await WaitForSecondsRealtime{delay};
    source();
}

}  // namespace

void ExtensionsMotion::MoveOnPath(Transform& object, const std::vector<Vector3>& path, float duration,
                                  std::function<void()> onCompleteJobs) {
    // Checked before the carrier is created, so a refused call leaves nothing in the scene.
    if (path.empty()) {
        throw std::invalid_argument("MoveOnPath: '" + object.sceneObject().name() +
                                    "' was given no points to move through");
    }
    SceneObject& holder = object.scene().CreateObject("PATH");
    Path& curve = holder.AddComponent<Path>();
    curve.points.reserve(path.size() + 1);
    // The object's own position comes first, hence the extra reserved slot, so even a single
    // target point gives a curve with two ends.
    curve.points.push_back(object.position());
    curve.points.insert(curve.points.end(), path.begin(), path.end());
    curve.closed = false;
    curve.controlLength = kPathControlLength;
    curve.normalsAngle = kPathNormalsAngle;

    // The tween belongs to "PATH", not to the moved object, so it ends once "PATH" is gone.
    Tween::Float(0.0f, 1.0f, duration,
                 [moved = Ref<Transform>(object), along = Ref<Path>(curve)](float t) {
                     // Either object may go while the tween runs, so both are looked up again on
                     // every step.
                     Path* carrier = along.get();
                     if (!carrier) return;
                     Transform* target = moved.get();
                     if (!target) {
                         SceneObject& pathObject = carrier->sceneObject();
                         // Asks for destruction only if it is not already under way, since a
                         // further step could still arrive here.
                         if (!pathObject.isDestroying()) pathObject.scene().Destroy(pathObject);
                         return;
                     }
                     const BezierPath& bezier = carrier->path();
                     target->SetPositionAndRotation(bezier.PointAtTime(t), bezier.RotationAtTime(t));
                 })
        .SetUpdate(TweenUpdate::Physics)
        .SetTarget(holder)
        .OnComplete([jobs = std::move(onCompleteJobs), pathObject = Ref<SceneObject>(holder)] {
            // Scheduled before the action runs, so an action that throws cannot leave "PATH" behind.
            if (SceneObject* done = pathObject.get()) done->scene().Destroy(*done, kPathLinger);
            if (jobs) jobs();
        });
}

void ExtensionsMotion::Delay(std::function<void()> source, float delay) {
    // Refused here, where the caller sees the exception; inside the routine an empty function
    // would only fail after the delay.
    if (!source) throw std::invalid_argument("Delay: no action to call");
    CallAfterRealtime(std::move(source), delay);
}

TimedRoutine ExtensionsMotion::Then(TimedRoutine enumerator, TimedRoutine run) {
    // The second routine is awaited only after the first completes, so an exception from the first
    // skips it.
    co_await std::move(enumerator);
    co_await std::move(run);
}

float ExtensionsMotion::GetPathRemainingDistance(const NavMeshAgent& agent) {
    const std::vector<Vector3>& corners = agent.corners();
    if (agent.pathPending() || agent.pathStatus() == NavMeshPathStatus::PathInvalid || corners.empty()) {
        return -1.0f;
    }
    float distance = 0.0f;
    // Starts at the second corner, so a lone corner gives 0, distinct from the -1 for no usable
    // path. Corners (0,0,0), (3,0,0) and (3,0,4) give 7.
    for (std::size_t i = 1; i < corners.size(); ++i) distance += glm::distance(corners[i - 1], corners[i]);
    return distance;
}

}  // namespace crusher
