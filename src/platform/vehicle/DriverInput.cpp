/*
 * Moves a steer value towards its target by a limited step, without overshooting.
 */
#include "platform/vehicle/DriverInput.h"

#include <algorithm>

namespace hr {

float keySteer(float current, bool left, bool right, float dt) {
    const float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Full lock straightens in 0.2 s, while turning out from straight takes 0.33 s.
    const float rate = target == 0.0f ? 5.0f : 3.0f; // per second
    // A negative dt counts as zero, which keeps the clamp's bounds in order.
    const float step = rate * std::max(dt, 0.0f);
    return current + std::clamp(target - current, -step, step);
}

} // namespace hr
