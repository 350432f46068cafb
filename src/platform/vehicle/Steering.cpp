#include "platform/vehicle/Steering.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace hr {

float steeringLockDegrees(const SteeringData& s, float wheelbase, float speed) {
    const float v2 = speed * speed;
    if (v2 < 0.01f) return s.maxDegrees;
    // On a circle of radius wheelbase / tan(lock) the lateral acceleration is v^2 / radius.
    return std::min(s.maxDegrees,
                    glm::degrees(std::atan(wheelbase * s.maxLateralAcceleration / v2)));
}

float steeringLockSeconds(const SteeringData& s, float speed) {
    const float kmh = std::abs(speed) * 3.6f;
    const float t = std::clamp((kmh - s.slowKmh) / (s.fastKmh - s.slowKmh), 0.0f, 1.0f);
    return s.lockSeconds + t * (s.lockSecondsAtSpeed - s.lockSeconds);
}

} // namespace hr
