#pragma once
// What the game asks of the device: its language, memory and screen, and the rendering quality level.
// Device::Current() is the platform's own back end (SDL on desktop) unless another one (a FakeDevice in
// tests) was installed.

#include <memory>
#include <string>

namespace crusher {

class Device {
  public:
    virtual ~Device() = default;

    // The system's language as a lower-case ISO 639-1 code ("tr", "en"); "" when unknown.
    virtual std::string systemLanguage() const = 0;
    // Installed memory in MB.
    virtual int systemMemoryMB() const = 0;
    // The screen in pixels (after SetResolution, the resolution set), and its dots per inch (0 when unknown).
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual float dpi() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    // The rendering quality level: 0 is the lowest.
    virtual int qualityLevel() const = 0;
    virtual void qualityLevel(int level) = 0;
    // The battery's charge in percent; -1 without a battery or when unknown. The processors and the
    // graphics card's memory in MB; -1 when unknown. A back end that cannot tell keeps these defaults.
    virtual int batteryPercent() const { return -1; }
    virtual int processorCount() const { return -1; }
    virtual int graphicsMemoryMB() const { return -1; }

    static Device& Current();
    // Makes `device` the current one; nullptr goes back to the SDL back end.
    static void Install(std::unique_ptr<Device> device);
    template <class T>
    static T& Install(std::unique_ptr<T> device) {
        T& installed = *device;
        Install(std::unique_ptr<Device>(std::move(device)));
        return installed;
    }
};

}  // namespace crusher
