// The autopilot's driving: follows a route's center line with pure-pursuit steering, plans its
// speed from the bends ahead and the stop at the end, and comes to rest on the route's last
// point. Pure logic: pose and speed in, pedals and steering out.
#pragma once

#include "content/Geometry.h"
#include "platform/vehicle/DriverInput.h"

#include <vector>

namespace hr {

struct FollowerTuning {
    float cruiseKmh = 62.0f;
    float lateralAccel = 1.7f;  // m/s^2 in bends
    float brakeDecel = 2.2f;    // m/s^2 planned for slowing before bends
    float stopDecel = 1.3f;     // m/s^2 planned for the final stop
    float minCornerKmh = 11.0f; // the slowest a sharp junction turn is taken
    float wheelbase = 4.6f;     // front axle to the middle of the rear axles
    float maxSteerDegrees = 35.0f;
    // The vehicle package narrows full lock with speed to keep below this (m/s^2); a steer
    // input is a share of the lock left at the current speed.
    float lockLateralAccel = 3.5f;
    float steerGain = 1.0f;
};

class RouteFollower {
  public:
    RouteFollower(const std::vector<glm::vec2>& route, FollowerTuning tuning);

    // One control step: where the truck is and which way it faces (unit vector), its speed
    // (m/s, along its nose when forward is positive).
    DriverInput drive(glm::vec2 position, glm::vec2 forward, float forwardSpeed, float dt);

    float progress() const { return along_; }
    float length() const { return line_.length(); }
    float remaining() const { return line_.length() - along_; }
    // Off the line by more than this (metres) at the last step.
    float offset() const { return offset_; }
    bool stopped() const { return stopped_; }
    // The speed (m/s) the plan allows at a distance along the route.
    float plannedSpeed(float along) const;
    const geo::Polyline& line() const { return line_; }

  private:
    void locate(glm::vec2 origin);

    FollowerTuning tuning_;
    geo::Polyline line_;
    std::vector<float> speedAt_; // planned speed at each resampled point, every kStep metres
    float along_ = 0.0f;
    float offset_ = 0.0f;
    bool stopped_ = false;
};

} // namespace hr
