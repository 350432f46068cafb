#include "presentation/WindMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <numbers>

namespace hr {

namespace {}

double WindMotion::angleAt(double seconds) const {
    const double spin = std::fmod(phaseDegrees + degreesPerSecond * seconds, 360.0);
    const double swing =
        swingDegrees * std::sin(2.0 * std::numbers::pi * swingsPerSecond * seconds +
                                phaseDegrees * std::numbers::pi / 180.0);
    return spin + swing;
}

glm::quat WindMotion::rotationAt(double seconds) const {
    const float radians = static_cast<float>(angleAt(seconds) * std::numbers::pi / 180.0);
    return rest * glm::angleAxis(radians, glm::normalize(axis));
}

void WindMotion::onUpdate() {
    object().setLocalRotation(rotationAt(engine().time().time()));
}

} // namespace hr
