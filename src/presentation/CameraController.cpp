#include "presentation/CameraController.h"

#include "platform/core/SceneObject.h"
#include "presentation/ClampAngle.h"
#include "presentation/InputManager.h"

#include <glm/gtc/quaternion.hpp>

namespace hr {

void CameraController::Rotate(float /*xMovement*/, float yMovement) {
    _yYRotation += yMovement;
}

void CameraController::onStart() {
    InputManager::MouseMoved.subscribe(*this, [this](float x, float y) { Rotate(x, y); });
}

void CameraController::onUpdate() {
    _yYRotation *= 1.0f - clampRange(_lerpRate, 0.0f, 1.0f);
    // A turn about the world's vertical axis changes the yaw alone and leaves pitch and roll.
    const glm::quat turn = glm::angleAxis(glm::radians(_yYRotation), glm::vec3(0.0f, 1.0f, 0.0f));
    object().setRotation(turn * object().rotation());
}

void CameraController::onRemove() {
    InputManager::MouseMoved.unsubscribe(*this);
}

} // namespace hr
