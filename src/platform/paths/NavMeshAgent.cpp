/*
 * Holds a path result set from outside; setting and resetting both end the pending state, and
 * Reflect() exposes the private fields by name.
 */
#include "paths/NavMeshAgent.h"

#include "core/TypeRegistry.h"

namespace crusher {

void NavMeshAgent::SetPath(std::vector<Vector3> corners, NavMeshPathStatus status) {
    corners_ = std::move(corners);
    pathStatus_ = status;
    pathPending_ = false;
}

void NavMeshAgent::ResetPath() {
    // Empty corners are what makes hasPath() false.
    corners_.clear();
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    pathPending_ = false;
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    type.Field("pathPending", &NavMeshAgent::pathPending_)
        .Field("pathStatus", &NavMeshAgent::pathStatus_)
        .Field("corners", &NavMeshAgent::corners_);
}

}  // namespace crusher
