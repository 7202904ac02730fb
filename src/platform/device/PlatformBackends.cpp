/*
 * Picks the SDL classes for this build, handing the caller sole ownership of each new object.
 */
#include "device/PlatformBackends.h"

#include "device/SdlDevice.h"
#include "device/SdlHaptics.h"

namespace crusher {

std::unique_ptr<Device> MakePlatformDevice() {
    return std::make_unique<SdlDevice>();
}

std::unique_ptr<Haptics> MakePlatformHaptics() {
    return std::make_unique<SdlHaptics>();
}

}  // namespace crusher
