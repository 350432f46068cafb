#include "presentation/CameraController.h"

#include "platform/core/SceneObject.h"
#include "presentation/ClampAngle.h"
#include "presentation/InputManager.h"

#include <glm/gtc/quaternion.hpp>

namespace hr {

void CameraController::rotate(float /*xMovement*/, float yMovement) {
    spinLeft += yMovement;
}

void CameraController::onStart() {
    InputManager::mouseMoved(engine()).subscribe(*this, [this](float x, float y) { rotate(x, y); });
}

void CameraController::onUpdate() {
    spinLeft *= 1.0f - clampRange(damping, 0.0f, 1.0f);
    // A turn about the world's vertical axis changes the yaw alone and leaves pitch and roll.
    const glm::quat turn = glm::angleAxis(glm::radians(spinLeft), glm::vec3(0.0f, 1.0f, 0.0f));
    object().setRotation(turn * object().rotation());
}

void CameraController::onRemove() {
    InputManager::mouseMoved(engine()).unsubscribe(*this);
}

} // namespace hr
