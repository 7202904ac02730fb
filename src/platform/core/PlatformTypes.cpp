#include "core/PlatformTypes.h"

#include "physics/MeshCollider.h"
#include "render/MeshFilter.h"

namespace crusher {

void RegisterPlatformTypes() {
    static const bool registered = [] {
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterAudioTypes();
        RegisterPhysicsTypes();
        RegisterRigTypes();
        RegisterDeformTypes();
        RegisterPathsTypes();
        // Mesh colliders without a mesh of their own collide with what their object draws.
        MeshCollider::SetMeshSource([](const SceneObject& object) -> MeshRef {
            const auto* filter = object.GetComponent<MeshFilter>();
            return filter ? filter->sharedMesh() : nullptr;
        });
        return true;
    }();
    (void)registered;
}

}  // namespace crusher
