// The engine's clock: the global time scale, the scaled and real frame times, and scaled time
// since the start. Clocks, waits, delayed calls and physics all run on scaled time.
#pragma once

#include <cstdint>

namespace hr {

class Time {
  public:
    float timeScale() const { return timeScale_; }
    // Negative or non-finite scales are taken as 0.
    void setTimeScale(float scale);

    // This frame's scaled duration (real frame time x time scale); 0 while the scale is 0.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled time since the engine started; stands still while the scale is 0.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    // Called by the engine at the beginning of every frame.
    void beginFrame(float realDeltaTime);

  private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float fixedDeltaTime_ = 0.02f;
    std::int64_t frameCount_ = 0;
};

} // namespace hr
