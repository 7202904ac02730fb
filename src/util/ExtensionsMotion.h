#pragma once
// Timed motion of Extensions: moving an object along a smooth path, calling an action after real time,
// chaining routines, and the distance left on a navigation path.

#include <functional>
#include <vector>

#include "core/MathTypes.h"
#include "time/TimedRoutine.h"

namespace crusher {

class NavMeshAgent;
class Transform;

class ExtensionsMotion {
  public:
    // Carries the object from where it is through `path` over `duration` seconds, along an open Bézier
    // path (control length 0.04, normals angle 90) held by a scene object "PATH", on the physics step
    // with the default ease, facing along the path. At the end `onCompleteJobs` runs (when given) and
    // "PATH" goes 0.2 s later; it goes at once if the object dies on the way, and the action is then not
    // called. An empty `path` is refused (std::invalid_argument): there is nowhere to go.
    static void MoveOnPath(Transform& object, const std::vector<Vector3>& path, float duration,
                           std::function<void()> onCompleteJobs = {});

    // Calls `source` on the main thread once `delay` seconds of real time have passed, whatever the time
    // scale; returns at once. What `source` throws is logged. Needs a current scene; no action at all is
    // refused at once (std::invalid_argument).
    static void Delay(std::function<void()> source, float delay);

    // A routine that runs `enumerator` to its end and then `run` to its end. Routines cannot be rewound,
    // so neither can this one.
    static TimedRoutine Then(TimedRoutine enumerator, TimedRoutine run);

    // The length of the agent's current path, corner to corner; -1 while it is being computed, when it is
    // invalid or when it has no corners.
    static float GetPathRemainingDistance(const NavMeshAgent& agent);
};

}  // namespace crusher
