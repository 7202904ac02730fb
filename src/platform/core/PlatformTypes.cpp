#include "core/PlatformTypes.h"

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
        return true;
    }();
    (void)registered;
}

}  // namespace crusher
