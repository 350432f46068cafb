// What a driver asks of a truck this frame: keyboard, gamepad, an on-screen control or the
// autopilot fill it in.
#pragma once

namespace hr {

struct DriverInput {
    float throttle = 0.0f; // 0..1
    float brake = 0.0f;    // 0..1; held at a standstill it drives backwards
    float steer = 0.0f;    // -1 (left) .. 1 (right)
    bool handbrake = false;
};

// Out-of-range values are clamped and anything that is not a number counts as 0.
DriverInput sanitized(DriverInput in);

// Steering from two keys, on or off: the wheel turns towards the held key's side over a fraction
// of a second instead of snapping, and back to straight when neither (or both) is held.
// `current` is the last steer (-1..1); returns the next after `dt` seconds.
float keySteer(float current, bool left, bool right, float dt);

} // namespace hr
