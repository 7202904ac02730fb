#pragma once
// The screen the game draws to, in pixels. Headless runs default to a 1080 × 1920 portrait phone; the
// window or device layer sets the real values, and tests set whatever they need.

namespace crusher {

class Screen {
  public:
    static int width();
    static int height();
    // Dots per inch; 0 when the device does not report it.
    static float dpi();
    static void dpi(float value);
    static bool fullScreen();

    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetResolution(int width, int height, bool fullScreen = false);
    // Back to the headless defaults.
    static void Reset();
};

}  // namespace crusher
