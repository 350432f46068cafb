#include "presentation/WindMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <numbers>

namespace hr {

double WindMotion::angleAt(double seconds) const {
    const double spin = std::fmod(phaseDegrees + degreesPerSecond * seconds, 360.0);
    // A rotor that does not swing: adding a swing of (signed) zero leaves a spin that is not
    // zero as it is, so the sine is not worked out.
    if (swingDegrees == 0.0f && spin != 0.0) return spin;
    const double swing =
        swingDegrees * std::sin(2.0 * std::numbers::pi * swingsPerSecond * seconds +
                                phaseDegrees * std::numbers::pi / 180.0);
    return spin + swing;
}

glm::quat WindMotion::rotationAt(double seconds) const {
    const float radians = static_cast<float>(angleAt(seconds) * std::numbers::pi / 180.0);
    if (axis != normalizedFrom_) {
        normalizedFrom_ = axis;
        normalized_ = glm::normalize(axis);
    }
    return rest * glm::angleAxis(radians, normalized_);
}

void WindMotion::onUpdate() {
    object().setLocalRotation(rotationAt(engine().time().time()));
}

} // namespace hr
