// The host's hold on the truck being driven: the active object tagged "Player" and the vehicle
// package's controller on it, which takes the driver's input and reports speed and revs.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/vehicle/DriverInput.h"

namespace hr {

class VehicleController;

struct VehicleReadout {
    bool present = false;
    float speedKmh = 0.0f;
    float forwardSpeedKmh = 0.0f; // negative while rolling backwards
    float rpm = 0.0f;
    int gear = 0;
    float throttle = 0.0f;
};

class VehicleLink {
  public:
    // The active "Player" object, if any.
    SceneObject* player(SceneManager& scenes) const;
    // Hands this frame's driving to the controller on `player` (nothing without one). While the
    // player gives no input at all, nothing is sent, so another driver (a script's autopilot)
    // keeps control; letting go of the keys is sent once.
    void drive(SceneObject& player, const DriverInput& input);
    VehicleReadout read(SceneObject& player) const;
    // The trailer the truck pulls now, if any.
    SceneObject* trailer(SceneObject& player) const;
    // Sets a flipped or stuck truck back on its wheels where it stands (nothing otherwise).
    void recover(SceneObject& player);
    // How hard (m/s) the truck on `player` ran into something since the last call; 0 when it
    // did not (nor when the truck is another one than last time).
    float takeImpact(SceneObject& player);

  private:
    Ref<VehicleController> last_;
    DriverInput sent_;
    Ref<VehicleController> knocked_;
    int impactsSeen_ = 0;
};

} // namespace hr
