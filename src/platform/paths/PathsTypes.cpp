/*
 * Registers the path components by name, each with its base class, in the shared type registry.
 */
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"
#include "paths/NavMeshAgent.h"
#include "paths/Path.h"
#include "paths/PathFollower.h"

namespace crusher {

void RegisterPathsTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<Path, Component>("Path");
    registry.Register<PathFollower, Behaviour>("PathFollower");
    registry.Register<NavMeshAgent, Component>("NavMeshAgent");
}

}  // namespace crusher
