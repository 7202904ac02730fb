// In the browser the device and its vibrator are the browser's.
#include "device/Device.h"

#include "device/WebDevice.h"

namespace crusher {

namespace {
std::unique_ptr<Device>& Installed() {
    static std::unique_ptr<Device> device;
    return device;
}
}  // namespace

Device& Device::Current() {
    auto& device = Installed();
    if (!device) device = std::make_unique<WebDevice>();
    return *device;
}

void Device::Install(std::unique_ptr<Device> device) {
    Installed() = std::move(device);
}

}  // namespace crusher
