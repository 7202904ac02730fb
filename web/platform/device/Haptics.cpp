// In the browser the device and its vibrator are the browser's.
#include "device/Haptics.h"

#include "device/WebHaptics.h"

namespace crusher {

namespace {
std::unique_ptr<Haptics>& Slot() {
    static std::unique_ptr<Haptics> haptics;
    return haptics;
}
}  // namespace

Haptics& Haptics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<WebHaptics>();
    return *slot;
}

void Haptics::Install(std::unique_ptr<Haptics> haptics) {
    Slot() = std::move(haptics);
}

}  // namespace crusher
