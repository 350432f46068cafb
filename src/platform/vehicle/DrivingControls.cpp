/*
 * Finds the engine's shared control settings and maps a tilt angle to steering.
 */
#include "platform/vehicle/DrivingControls.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace hr {

DrivingControls& DrivingControls::of(Engine& engine) {
    return engine.directory().shared<DrivingControls>();
}

float DrivingControls::steerFromTilt(float deviceDegrees) const {
    const float fromNeutral = deviceDegrees - tiltNeutralDegrees;
    const float magnitude = std::abs(fromNeutral);
    // Also keeps the division below from a zero or negative span when full lock is not beyond the
    // dead zone.
    if (magnitude <= tiltDeadZoneDegrees || tiltFullLockDegrees <= tiltDeadZoneDegrees) return 0.0f;
    // Steering starts from 0 at the dead zone's edge: with the defaults, 16.5 degrees gives 13.5 /
    // 27 = 0.5.
    const float t = (magnitude - tiltDeadZoneDegrees) / (tiltFullLockDegrees - tiltDeadZoneDegrees);
    const float steer = std::min(1.0f, t * tiltSensitivity);
    return fromNeutral < 0.0f ? -steer : steer;
}

} // namespace hr
