// The vehicle package's on-screen driving controls: buttons ("Arrows"), a steering wheel
// ("Steering") and tilt ("Tilt"). Which one shows is the package-wide choice in
// DrivingControls::of(engine); each turns what the player touches into driver input.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/DrivingControls.h"

#include <optional>
#include <string_view>

namespace hr {

class VehicleController;

// The stored names of the controls: "Arrows", "Steering", "Tilt".
const char* onScreenControlName(OnScreenControl control);
std::optional<OnScreenControl> onScreenControlFromName(std::string_view name);
// Selects the control named `name`; false (and nothing changes) for an unknown name.
bool selectOnScreenControl(DrivingControls& controls, std::string_view name);

// Pedal buttons shown with every control.
struct Pedals {
    bool accelerate = false;
    bool brake = false;
    bool handbrake = false;
};

// "Arrows": pressed states of the left/right buttons and the pedals.
struct ArrowButtons {
    bool left = false;
    bool right = false;
    Pedals pedals;
};

// "Steering": the on-screen wheel's angle in degrees (positive turned right) and the pedals.
struct SteeringWheelState {
    float wheelDegrees = 0.0f;
    Pedals pedals;
};

// "Tilt": the device's angle in degrees (positive tilted right) and the pedals.
struct TiltState {
    float deviceDegrees = 0.0f;
    Pedals pedals;
};

struct OnScreenState {
    ArrowButtons arrows;
    SteeringWheelState wheel;
    TiltState tilt;
};

// Turns the selected control into driver input. Buttons steer progressively, as a thumb on a
// button cannot hold half a turn.
class OnScreenDriving {
  public:
    float wheelFullLockDegrees = 180.0f; // on-screen wheel angle that means full lock
    float buttonSteerPerSecond = 2.5f;   // steer units per second while a button is held
    float buttonReturnPerSecond = 4.0f;  // back towards straight when none is held

    DriverInput fromArrows(const ArrowButtons& b, float dt);
    DriverInput fromWheel(const SteeringWheelState& w) const;
    DriverInput fromTilt(const TiltState& t, const DrivingControls& controls) const;
    DriverInput update(const DrivingControls& controls, const OnScreenState& state, float dt);
    void reset() { buttonSteer_ = 0.0f; }

  private:
    float buttonSteer_ = 0.0f;
};

// Drives a truck from the on-screen control every frame (the desktop host and the touch UI
// write `state`).
class OnScreenDriver final : public Component {
  public:
    OnScreenState state;
    Ref<VehicleController> target;
    OnScreenDriving driving;
    void onUpdate() override;
};

} // namespace hr
