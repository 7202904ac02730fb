#include "app/GameTypes.h"

#include "core/PlatformTypes.h"
#include "frame/FrameTypes.h"

namespace crusher {

void RegisterGameTypes() {
    static const bool registered = [] {
        RegisterPlatformTypes();
        RegisterFrameTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace crusher
