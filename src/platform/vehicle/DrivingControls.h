// The vehicle package's choice of on-screen driving control and its tilt tuning: package-wide,
// one per engine, holding until set again. The package keeps it in the engine's directory.
#pragma once

namespace hr {

class Engine;

enum class OnScreenControl { Buttons, SteeringWheel, Tilt };

struct DrivingControls {
    // The engine's one choice, made (buttons) on first use.
    static DrivingControls& of(Engine& engine);

    OnScreenControl selected = OnScreenControl::Buttons;
    int selections = 0; // how often it was set (tests)
    void select(OnScreenControl c) {
        selected = c;
        ++selections;
    }
    // Whether the device has a tilt sensor; where it has none, tilt steers with the buttons.
    bool tiltSensor = true;
    // Tilt: device angle in degrees, dead zone and the calibrated neutral angle.
    float tiltDeadZoneDegrees = 3.0f;
    float tiltNeutralDegrees = 0.0f;
    float tiltFullLockDegrees = 30.0f;
    float tiltSensitivity = 1.0f;
    // Steering from a tilt angle, -1..1.
    float steerFromTilt(float deviceDegrees) const;
};

} // namespace hr
