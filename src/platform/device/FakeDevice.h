/*
 * Answers each device question from a public field, so a test sets the field and the code under
 * test reads it through Device. The two setters also append to a history before changing the
 * fields, so both the order of calls and the final state can be checked.
 */
#pragma once
// A device whose every answer is a field tests set; it records the resolutions and quality levels set.

#include <string>
#include <vector>

#include "device/Device.h"

namespace crusher {

class FakeDevice : public Device {
  public:
    std::string language = "en";
    int memoryMB = 4096;
    int width = 1080;
    int height = 1920;
    float dotsPerInch = 420.0f;
    int quality = 1;
    int battery = -1;
    int processors = 4;
    int graphicsMB = -1;

    struct Resolution {
        int width;
        int height;
        bool fullScreen;
        bool operator==(const Resolution&) const = default;
    };
    // Filled only by SetResolution; writing width or height directly leaves no entry.
    std::vector<Resolution> resolutionsSet;
    std::vector<int> qualityLevelsSet;

    std::string systemLanguage() const override { return language; }
    int systemMemoryMB() const override { return memoryMB; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    float dpi() const override { return dotsPerInch; }
    // Stores sizes as given, unlike SdlDevice: 0 x 720 reads back as 0, not 1.
    void SetResolution(int w, int h, bool fullScreen) override {
        resolutionsSet.push_back({w, h, fullScreen});
        width = w;
        height = h;
    }
    int batteryPercent() const override { return battery; }
    int processorCount() const override { return processors; }
    int graphicsMemoryMB() const override { return graphicsMB; }
    int qualityLevel() const override { return quality; }
    void qualityLevel(int level) override {
        qualityLevelsSet.push_back(level);
        quality = level;
    }
};

}  // namespace crusher
