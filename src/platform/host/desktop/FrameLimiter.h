// Paces the main loop where the buffer swap does not wait for the display (no vsync, as under a
// virtual X server): without it the loop draws as fast as the CPU allows and burns every core.
// Frames are spaced by a fixed period; a late frame moves the schedule on instead of being
// made up for by a burst of unpaced frames. Where the swap already waits, frames arrive late
// or just in time and nothing is slept.
#pragma once

#include <chrono>

namespace hr {

class FrameLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // `framesPerSecond` <= 0 turns pacing off.
    explicit FrameLimiter(double framesPerSecond);

    // How long to wait, at `now`, before the next frame starts.
    Clock::duration waitAt(Clock::time_point now);
    // Waits as waitAt says.
    void pace();

  private:
    Clock::duration period_{};
    Clock::time_point next_{};
    bool started_ = false;
};

} // namespace hr
