// Engine, clutch and automatic gearbox of a truck: turns pedals and road speed into a driving
// force at the wheels and a service brake demand. No physics in here, so it is easy to test.
#pragma once

#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleData.h"

namespace hr {

struct DriveDemand {
    float wheelForce = 0.0f;  // newtons along the truck's forward axis, negative when reversing
    float brake = 0.0f;       // service brake 0..1
    float engineBrake = 0.0f; // newtons at the driven wheels against the motion, throttle shut
};

class Drivetrain {
  public:
    explicit Drivetrain(const TruckData& truck);

    // One physics step: `forwardSpeed` in m/s along the truck (negative when rolling back).
    DriveDemand update(float forwardSpeed, const DriverInput& input, float dt);
    void reset();

    // -1 reverse, 1.. forward gears.
    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    float finalDrive() const { return finalDrive_; }
    // Engine torque in Nm at an engine speed, at full throttle.
    float torqueAt(float rpm) const;

  private:
    EngineData engine_;
    float wheelRadius_;
    float topSpeed_;   // m/s
    float reverseTop_; // m/s
    float finalDrive_;
    float engineBrakeMost_; // newtons: the drag never holds the truck back harder than this
    int gear_ = 1;
    float rpm_;
    float shiftTimer_ = 0.0f;
    float reverseHold_ = 0.0f; // how long the brake has been held at a standstill
};

} // namespace hr
