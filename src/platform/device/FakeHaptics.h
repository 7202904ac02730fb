#pragma once
// A vibrator for tests: says what `vibrator` says and records every pulse asked of it.

#include <vector>

#include "device/Haptics.h"

namespace crusher {

class FakeHaptics : public Haptics {
  public:
    bool vibrator = true;
    std::vector<int> pulses;

    bool hasVibrator() override { return vibrator; }
    void Vibrate(int milliseconds) override {
        if (vibrator) pulses.push_back(milliseconds);
    }
};

}  // namespace crusher
