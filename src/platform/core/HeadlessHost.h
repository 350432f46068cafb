// The headless host: steps the engine with a fixed frame time and scripted input, and presses
// widgets by object path. Tests, benchmarks, the autopilot and --headless runs drive the game
// through it.
#pragma once

#include "platform/core/Engine.h"

#include <functional>
#include <string_view>

namespace hr {

class Button;

class HeadlessHost {
  public:
    explicit HeadlessHost(Engine& engine, float frameTime = 1.0f / 60.0f)
        : engine_(engine), frameTime_(frameTime) {}

    Engine& engine() { return engine_; }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds > 0.0f ? seconds : frameTime_; }

    // Input for the following frames (axes reset to 0 after each frame unless held).
    InputState& nextInput() { return next_; }
    void holdAxis(std::string_view axis, float value);
    void releaseAxes();

    void step(int frames = 1);
    // Frames of the fixed frame time until `seconds` of real time have passed.
    void runFor(float seconds);
    // Steps until `done` holds (checked after each frame) or `maxSeconds` pass; true if it held.
    bool runUntil(const std::function<bool()>& done, float maxSeconds);

    // Presses the button at PATH ("Name" or "A/B/C", see ObjectPath.h): of the objects there
    // with a button, the first active one, or failing that the first.
    // False when there is none or it cannot be pressed (disabled, inactive).
    bool press(std::string_view path);
    Button* findButton(std::string_view path) const;

  private:
    Engine& engine_;
    float frameTime_;
    InputState next_;
    std::map<std::string, float, std::less<>> heldAxes_;
};

} // namespace hr
