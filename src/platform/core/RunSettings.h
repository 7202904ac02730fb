#pragma once
// How the application asks to be run: the frame rate it aims for, whether it keeps running while in the
// background, and how long the screen may stay idle before it sleeps. Game code sets these; the window
// player reads them each frame (headless runs only record them).

namespace crusher {

class RunSettings {
  public:
    // The screen never dims or sleeps while the game runs.
    static constexpr int kNeverSleep = -1;
    // The system decides.
    static constexpr int kSystemSetting = -2;

    // Frames per second to aim for; -1 is the platform's default.
    static int targetFrameRate();
    static void targetFrameRate(int fps);
    static bool runInBackground();
    static void runInBackground(bool value);
    // Seconds of idle before the screen sleeps, or kNeverSleep / kSystemSetting.
    static int sleepTimeout();
    static void sleepTimeout(int value);

    // Back to the platform's defaults (tests).
    static void Reset();
};

}  // namespace crusher
