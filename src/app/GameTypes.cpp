/*
 * Gathers the registration of component types from each part of the program into one call.
 */
#include "app/GameTypes.h"

#include "core/PlatformTypes.h"
#include "economy/EconomyTypes.h"
#include "field/FieldTypes.h"
#include "frame/FrameTypes.h"
#include "presentation/PresentationTypes.h"
#include "services/ServiceTypes.h"

namespace crusher {

void RegisterGameTypes() {
    // A local static is initialised once, even with several threads, so repeated calls register
    // nothing again.
    static const bool registered = [] {
        RegisterPlatformTypes();
        RegisterFrameTypes();
        RegisterServiceTypes();
        RegisterFieldTypes();
        RegisterEconomyTypes();
        RegisterPresentationTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace crusher
