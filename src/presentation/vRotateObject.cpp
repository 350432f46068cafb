/*
 * Scales the rate by the frame's delta time, so frame rate does not change the speed.
 */
#include "presentation/vRotateObject.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

void vRotateObject::onUpdate() {
    object().rotateLocal(rotationSpeed * engine().time().deltaTime());
}

} // namespace hr
