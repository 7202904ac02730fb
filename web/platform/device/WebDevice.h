#pragma once
// The device as the browser reports it: the language and memory from `navigator`, the screen as the page's
// frame loop reports it (SetScreen), and the headless phone profile until then, as on desktop. Under Node,
// where there is no navigator, the answers are those of a headless run.

#include <optional>

#include "device/Device.h"

namespace crusher {

class WebDevice : public Device {
  public:
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;
    static constexpr float kHeadlessDpi = 420.0f;

    std::string systemLanguage() const override;
    int systemMemoryMB() const override;
    int screenWidth() const override { return screen_.width; }
    int screenHeight() const override { return screen_.height; }
    float dpi() const override { return screen_.dpi; }
    // A page cannot resize the browser's window: the request is kept as the size the game believes it has.
    void SetResolution(int width, int height, bool fullScreen) override;
    int qualityLevel() const override { return qualityLevel_; }
    void qualityLevel(int level) override { qualityLevel_ = level; }

    void SetScreen(int width, int height, std::optional<float> dpi = {});

  private:
    struct Screen {
        int width = kHeadlessWidth;
        int height = kHeadlessHeight;
        float dpi = kHeadlessDpi;
    };
    Screen screen_;
    int qualityLevel_ = 1;
};

}  // namespace crusher
