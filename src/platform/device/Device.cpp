/*
 * Holds one device for the whole process; Current makes the platform's device on first use unless
 * Install has supplied another.
 */
#include "device/Device.h"

#include "device/PlatformBackends.h"

namespace crusher {

namespace {
std::unique_ptr<Device>& Installed() {
    static std::unique_ptr<Device> device;
    return device;
}
}  // namespace

Device& Device::Current() {
    auto& device = Installed();
    if (!device) device = MakePlatformDevice();
    return *device;
}

// Destroys the previous device, so references from Current end here.
void Device::Install(std::unique_ptr<Device> device) {
    Installed() = std::move(device);
}

}  // namespace crusher
