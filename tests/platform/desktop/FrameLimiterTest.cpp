#include "platform/host/desktop/FrameLimiter.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using namespace std::chrono_literals;
using Clock = FrameLimiter::Clock;

// Runs `frames` frames that each take `work`, sleeping as the limiter says; returns the time
// they took in all.
Clock::duration runFrames(FrameLimiter& limiter, Clock::duration work, int frames,
                          Clock::duration* slept = nullptr) {
    Clock::time_point now{};
    const Clock::time_point start = now;
    Clock::duration total{};
    for (int i = 0; i < frames; ++i) {
        now += work;
        const Clock::duration wait = limiter.waitAt(now);
        total += wait;
        now += wait;
    }
    if (slept) *slept = total;
    return now - start;
}

TEST(FrameLimiter, QuickFramesAreSpacedToTheRate) {
    FrameLimiter limiter(60.0);
    Clock::duration slept{};
    const Clock::duration took = runFrames(limiter, 2ms, 601, &slept);
    // the first frame sets the schedule; the next 600 take ten seconds
    EXPECT_NEAR(std::chrono::duration<double>(took).count(), 10.0 + 0.002, 0.01);
    EXPECT_GT(slept, 8s);
}

TEST(FrameLimiter, SlowFramesAreNotSleptAndNotMadeUpFor) {
    FrameLimiter limiter(60.0);
    Clock::duration slept{};
    runFrames(limiter, 25ms, 100, &slept);
    EXPECT_EQ(slept, Clock::duration::zero());
    // after a long stall the schedule starts again: the next quick frame still waits its turn
    Clock::time_point now = Clock::time_point{} + 10s;
    limiter.waitAt(now);
    const Clock::duration wait = limiter.waitAt(now + 1ms);
    EXPECT_GT(wait, 15ms);
    EXPECT_LT(wait, 17ms);
}

TEST(FrameLimiter, ZeroRateNeverWaits) {
    FrameLimiter limiter(0.0);
    Clock::duration slept{};
    runFrames(limiter, 1ms, 50, &slept);
    EXPECT_EQ(slept, Clock::duration::zero());
}

} // namespace
} // namespace hr
