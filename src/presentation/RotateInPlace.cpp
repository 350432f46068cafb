/*
 * Each frame's turn is speed times frame time, independent of the frame rate.
 */
#include "presentation/RotateInPlace.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

void RotateInPlace::onUpdate() {
    object().rotateLocal(rotationSpeed * engine().time().deltaTime());
}

} // namespace hr
