#pragma once
// The device's vibrator. Haptics::Current() is the platform's own back end (SDL on desktop: a no-op where no
// haptic device exists) unless another one (a FakeHaptics in tests) was installed.

#include <memory>

namespace crusher {

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual bool hasVibrator() = 0;
    // One pulse of `milliseconds`; nothing on a device without a vibrator.
    virtual void Vibrate(int milliseconds) = 0;

    static Haptics& Current();
    // Makes `haptics` the current one; nullptr goes back to the SDL back end.
    static void Install(std::unique_ptr<Haptics> haptics);
    template <class T>
    static T& Install(std::unique_ptr<T> haptics) {
        T& installed = *haptics;
        Install(std::unique_ptr<Haptics>(std::move(haptics)));
        return installed;
    }
};

}  // namespace crusher
