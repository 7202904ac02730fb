#pragma once
// Vibration through SDL's haptic subsystem: the first haptic device that can rumble. It is opened at the
// first question, not before, so headless runs and tests never start SDL's haptics unless they ask.
// Without one (a desktop, a device without a motor) every pulse is a no-op, said once in the log.

#include "device/Haptics.h"

struct _SDL_Haptic;

namespace crusher {

class SdlHaptics : public Haptics {
  public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool hasVibrator() override;
    void Vibrate(int milliseconds) override;

  private:
    void Open();

    bool opened_ = false;
    bool ownsSubsystem_ = false;
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace crusher
