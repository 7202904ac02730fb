#pragma once
// The device and vibrator of the platform the program is built for: SDL's on desktop, the browser's on the
// web. Device::Current() and Haptics::Current() start from these unless something else was installed; each
// build links exactly one implementation (PlatformBackends.cpp here, web/platform for the browser).

#include <memory>

namespace crusher {

class Device;
class Haptics;

std::unique_ptr<Device> MakePlatformDevice();
std::unique_ptr<Haptics> MakePlatformHaptics();

}  // namespace crusher
