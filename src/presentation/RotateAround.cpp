#include "presentation/RotateAround.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

namespace {
constexpr float kDegreesPerSecond = 90.0f;
}

void RotateAround::onUpdate() {
    // A positive turn about +y carries forward (+z) towards right (+x): clockwise from above.
    object().rotateAround(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f),
                          kDegreesPerSecond * engine().time().deltaTime());
}

} // namespace hr
