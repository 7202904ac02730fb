/*
 * Registers the two rig components by name with their base types, so the shared type registry
 * knows them.
 */
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"
#include "rig/CameraRig.h"
#include "rig/CameraTargetGroup.h"

namespace crusher {

void RegisterRigTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<CameraTargetGroup, Component>("CameraTargetGroup");
    registry.Register<CameraRig, Behaviour>("CameraRig");
}

}  // namespace crusher
