// How far and how fast a truck's front wheels turn at a speed: full lock at walking pace,
// less as the speed grows so that a key held down stays below a lateral acceleration the rig
// can take, and a quicker wheel in the yard than on the open road.
#pragma once

#include "platform/vehicle/VehicleData.h"

namespace hr {

// The lock left at `speed` (m/s) in degrees, for steering axles `wheelbase` metres ahead of
// the others.
float steeringLockDegrees(const SteeringData& s, float wheelbase, float speed);
// Seconds the wheels take from straight ahead to that lock.
float steeringLockSeconds(const SteeringData& s, float speed);

} // namespace hr
