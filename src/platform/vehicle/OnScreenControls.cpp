/*
 * Turns touch state into a DriverInput for a truck. Each frame onUpdate takes the package-wide
 * control choice and hands it, with the state, to update, which runs the one matching converter.
 * Each converter reads the pedals from its own part of the state. Only the arrow buttons carry
 * steering from frame to frame, in buttonSteer_, so they alone need the frame time.
 */
#include "platform/vehicle/OnScreenControls.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace hr {

const char* onScreenControlName(OnScreenControl control) {
    switch (control) {
    case OnScreenControl::Buttons:
        return "Arrows";
    case OnScreenControl::SteeringWheel:
        return "Steering";
    case OnScreenControl::Tilt:
        return "Tilt";
    }
    return "Arrows";
}

std::optional<OnScreenControl> onScreenControlFromName(std::string_view name) {
    if (name == "Arrows") return OnScreenControl::Buttons;
    if (name == "Steering") return OnScreenControl::SteeringWheel;
    if (name == "Tilt") return OnScreenControl::Tilt;
    return std::nullopt;
}

bool selectOnScreenControl(DrivingControls& controls, std::string_view name) {
    const auto c = onScreenControlFromName(name);
    if (!c) return false;
    controls.select(*c);
    return true;
}

namespace {
DriverInput pedalsOnly(const Pedals& p) {
    DriverInput in;
    in.throttle = p.accelerate ? 1.0f : 0.0f;
    in.brake = p.brake ? 1.0f : 0.0f;
    in.handbrake = p.handbrake;
    return in;
}
} // namespace

DriverInput OnScreenDriving::fromArrows(const ArrowButtons& b, float dt) {
    DriverInput in = pedalsOnly(b.pedals);
    // Both buttons together cancel to 0, so the steering then runs back to straight as if neither
    // were held.
    const float held = (b.right ? 1.0f : 0.0f) - (b.left ? 1.0f : 0.0f);
    // A NaN, infinite or negative time counts as zero, as a bad value would stay in buttonSteer_
    // for later frames.
    dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
    if (held != 0.0f) {
        // Turning the other way starts from straight at once.
        if (buttonSteer_ * held < 0.0f) buttonSteer_ = 0.0f;
        // At the default 2.5 per second, a 0.02 s frame adds 0.05 and full lock takes 0.4 s from
        // straight.
        buttonSteer_ = std::clamp(buttonSteer_ + held * buttonSteerPerSecond * dt, -1.0f, 1.0f);
    } else {
        const float back = buttonReturnPerSecond * dt;
        // Stops at straight instead of passing it: 0.03 with a step of 0.08 ends at 0, not at
        // -0.05.
        buttonSteer_ = buttonSteer_ > 0.0f ? std::max(0.0f, buttonSteer_ - back)
                                           : std::min(0.0f, buttonSteer_ + back);
    }
    in.steer = buttonSteer_;
    return in;
}

DriverInput OnScreenDriving::fromWheel(const SteeringWheelState& w) const {
    DriverInput in = pedalsOnly(w.pedals);
    // A non-finite angle or a full lock of zero or less leaves the default steer. With 180 as full
    // lock, 90 degrees gives 0.5 and 270 is held at 1.
    if (std::isfinite(w.wheelDegrees) && wheelFullLockDegrees > 0.0f)
        in.steer = std::clamp(w.wheelDegrees / wheelFullLockDegrees, -1.0f, 1.0f);
    return in;
}

DriverInput OnScreenDriving::fromTilt(const TiltState& t, const DrivingControls& controls) const {
    DriverInput in = pedalsOnly(t.pedals);
    if (std::isfinite(t.deviceDegrees)) in.steer = controls.steerFromTilt(t.deviceDegrees);
    return in;
}

DriverInput OnScreenDriving::update(const DrivingControls& controls, const OnScreenState& state,
                                    float dt) {
    switch (controls.selected) {
    case OnScreenControl::Buttons:
        return fromArrows(state.arrows, dt);
    case OnScreenControl::SteeringWheel:
        // Drops what the arrows had built up, so a later switch back to them starts from straight.
        buttonSteer_ = 0.0f;
        return fromWheel(state.wheel);
    case OnScreenControl::Tilt:
        buttonSteer_ = 0.0f;
        return fromTilt(state.tilt, controls);
    }
    return {};
}

void OnScreenDriver::onUpdate() {
    VehicleController* truck = target.get();
    if (!truck) return;
    truck->setInput(
        driving.update(DrivingControls::of(engine()), state, engine().time().deltaTime()));
}

} // namespace hr
