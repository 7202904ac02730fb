#pragma once
// The device as SDL sees it. Language and memory need no initialisation; the screen comes from, in order:
// what the window player reported (SetScreen), SDL's display when its video subsystem is up, and a phone
// profile of 1080 x 1920 pixels at 420 dpi for headless runs. Nothing here opens a window or a display.

#include <functional>
#include <optional>

#include "device/Device.h"

namespace crusher {

class SdlDevice : public Device {
  public:
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;
    static constexpr float kHeadlessDpi = 420.0f;

    std::string systemLanguage() const override;
    int systemMemoryMB() const override;
    int screenWidth() const override;
    int screenHeight() const override;
    float dpi() const override;
    // Records the resolution and hands it to the window player's handler, when there is one.
    void SetResolution(int width, int height, bool fullScreen) override;
    int qualityLevel() const override { return qualityLevel_; }
    void qualityLevel(int level) override { qualityLevel_ = level; }
    int batteryPercent() const override;
    int processorCount() const override;
    // SDL has no portable way to ask for the graphics card's memory: it stays unknown.

    // The window player reports the size of what it draws into, and its density when known.
    void SetScreen(int width, int height, std::optional<float> dpi = {});
    void SetResolutionHandler(std::function<void(int width, int height, bool fullScreen)> handler);

  private:
    struct Screen {
        int width;
        int height;
        float dpi;
    };
    Screen CurrentScreen() const;

    std::optional<Screen> reported_;
    std::function<void(int, int, bool)> resolutionHandler_;
    int qualityLevel_ = 1;
};

}  // namespace crusher
