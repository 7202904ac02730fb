// In the browser the device and its vibrator are the browser's.
#include "device/PlatformBackends.h"

#include "device/WebDevice.h"
#include "device/WebHaptics.h"

namespace crusher {

std::unique_ptr<Device> MakePlatformDevice() {
    return std::make_unique<WebDevice>();
}

std::unique_ptr<Haptics> MakePlatformHaptics() {
    return std::make_unique<WebHaptics>();
}

}  // namespace crusher
