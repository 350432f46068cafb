/*
 * Keeps a schedule of frame starts and sleeps up to the next one. Each waitAt call counts as a
 * frame and moves the schedule on, so it is called once per frame, through pace or directly.
 */
#include "platform/host/desktop/FrameLimiter.h"

#include <thread>

namespace hr {

FrameLimiter::FrameLimiter(double framesPerSecond) {
    if (framesPerSecond > 0.0)
        period_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / framesPerSecond));
}

FrameLimiter::Clock::duration FrameLimiter::waitAt(Clock::time_point now) {
    if (period_ <= Clock::duration::zero()) return Clock::duration::zero();
    if (!started_) {
        started_ = true;
        next_ = now + period_;
        return Clock::duration::zero();
    }
    if (now >= next_) {
        // late (a slow frame, or a swap that waited for the display): start the schedule anew
        next_ = now + period_;
        return Clock::duration::zero();
    }
    const Clock::duration wait = next_ - now;
    // Counted from the planned start, not from the wake-up, so a sleep that overruns only shortens
    // the next wait.
    next_ += period_;
    return wait;
}

void FrameLimiter::pace() {
    const Clock::duration wait = waitAt(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

} // namespace hr
