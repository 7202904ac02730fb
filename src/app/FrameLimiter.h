#pragma once
// Keeps the frame rate at or below a cap where the driver's vsync does not: each frame is released one
// period after the previous one. A frame that came late starts the next period from itself, so a stall is
// not made up for with a burst of short frames.

#include <chrono>

namespace crusher {

class FrameLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // 0 frames per second: no cap.
    explicit FrameLimiter(int framesPerSecond = 0) { cap(framesPerSecond); }
    void cap(int framesPerSecond);
    int cap() const { return framesPerSecond_; }

    // When the next frame may start, for a frame that ended at `now`.
    Clock::time_point Release(Clock::time_point now);
    // Sleeps until then.
    void Wait();
    // Forgets the cadence (after a pause), so the next frame is released at once.
    void Restart() { started_ = false; }

  private:
    int framesPerSecond_ = 0;
    Clock::duration period_{};
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace crusher
