/*
 * Spaces frames by a fixed period: Release decides the moment and advances the cadence, and Wait
 * sleeps until it.
 */
#include "app/FrameLimiter.h"

#include <thread>

namespace crusher {

void FrameLimiter::cap(int framesPerSecond) {
    framesPerSecond_ = framesPerSecond > 0 ? framesPerSecond : 0;
    period_ = framesPerSecond_ > 0 ? std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / framesPerSecond_))
                                   : Clock::duration{};
    started_ = false;
}

FrameLimiter::Clock::time_point FrameLimiter::Release(Clock::time_point now) {
    if (framesPerSecond_ == 0 || !started_) {
        started_ = true;
        last_ = now;
        return now;
    }
    const Clock::time_point next = last_ + period_;
    // With a period of 16.7 ms and a release at 0, a frame ready at 20 goes at once and the next
    // is due at 33.3; one ready at 40 makes it 56.7.
    if (next <= now) {
        // Late by less than a period: keep the cadence; later than that: start afresh.
        last_ = now - next < period_ ? next : now;
        return now;
    }
    // The planned time is kept, not the time of waking, so late wake-ups do not add up.
    last_ = next;
    return next;
}

void FrameLimiter::Wait() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point release = Release(now);
    if (release > now) std::this_thread::sleep_until(release);
}

}  // namespace crusher
