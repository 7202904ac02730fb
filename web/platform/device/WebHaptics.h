#pragma once
// Vibration through the Vibration API (navigator.vibrate), which Android browsers have and iOS and desktops
// lack; without it every pulse is a no-op.

#include "device/Haptics.h"

namespace crusher {

class WebHaptics : public Haptics {
  public:
    bool hasVibrator() override;
    void Vibrate(int milliseconds) override;
};

}  // namespace crusher
