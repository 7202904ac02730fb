#include "app/GameTypes.h"

#include "core/PlatformTypes.h"
#include "economy/EconomyTypes.h"
#include "field/FieldTypes.h"
#include "frame/FrameTypes.h"
#include "services/ServiceTypes.h"

namespace crusher {

void RegisterGameTypes() {
    static const bool registered = [] {
        RegisterPlatformTypes();
        RegisterFrameTypes();
        RegisterServiceTypes();
        RegisterFieldTypes();
        RegisterEconomyTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace crusher
