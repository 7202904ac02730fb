/*
 * Keeps the current vibrator in one static slot, built on first use.
 */
#include "device/Haptics.h"

#include "device/PlatformBackends.h"

namespace crusher {

namespace {
std::unique_ptr<Haptics>& Slot() {
    static std::unique_ptr<Haptics> haptics;
    return haptics;
}
}  // namespace

Haptics& Haptics::Current() {
    auto& slot = Slot();
    if (!slot) slot = MakePlatformHaptics();
    return *slot;
}

// Destroys the previous vibrator, so references to it end here.
void Haptics::Install(std::unique_ptr<Haptics> haptics) {
    Slot() = std::move(haptics);
}

}  // namespace crusher
