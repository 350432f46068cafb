// The garage orbit camera: keeps its camera at `distance` from a target point and lets the
// player orbit it with one or two fingers and zoom with the wheel or a pinch (spreading the
// fingers brings it closer).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace hr {

class SceneObject;

class GarageOrbitCamera final : public Component {
  public:
    // The point orbited: set in the scene, or the vehicle tagged "Player" found after start.
    Ref<SceneObject> target;
    float distance = 1.5f;
    // Interpolation factor towards the desired position, used clamped to [0, 1].
    std::int32_t cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    // 0 switches pinch zoom off.
    float pinchSpeed = 0.0f;
    // Finger spread in pixels at the previous pinch step and at this one.
    float lastDist = 0.0f;
    float curDist = 0.0f;
    std::int32_t yMinLimit = 10;
    std::int32_t yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    // Yaw (not limited) and pitch, degrees.
    float x = 0.0f;
    float y = 0.0f;
    // Master switch: while false the camera does nothing at all.
    bool canDrag = false;
    // true keeps the assigned target; false looks for the vehicle tagged "Player" after start.
    bool isGarage = false;
    // Yaw set once at the end of the start sequence.
    float newXValue = -15.0f;
    // Height added to the target point.
    float yOffset = 0.0f;

    void onStart() override;
    void onUpdate() override;

  private:
    Sequence startUp();
    // Two fingers have been down and moving since the last frame with fewer.
    bool pinching_ = false;
};

} // namespace hr
